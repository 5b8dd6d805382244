// The log table over a full log: start-up, an append with its reload and scroll, and a
// scroll through every row.
#include "FullLog.h"

#include <TableView.h>

#include <benchmark/benchmark.h>

namespace {

// The log's table at the size of the tablet's log panel.
ui::TableView& panelTable(LogTableViewController& log) {
    ui::TableView& table = *log.tableView();
    table.setFrame(QRectF(0, 0, 260, 584));
    table.reloadData();
    return table;
}

void BM_StartUpFullLog(benchmark::State& state) {
    FullLog full;
    for (auto _ : state) {
        LogTableViewController log;
        if (log.data().size() != kFullLog)
            state.SkipWithError("the log did not read back whole");
        benchmark::DoNotOptimize(log.data());
    }
}
BENCHMARK(BM_StartUpFullLog)->Unit(benchmark::kMillisecond);

// Every 60th append trims the log back to 901 entries; the mean includes those.
void BM_AppendToFullLog(benchmark::State& state) {
    FullLog full;
    (void)panelTable(*full.log);
    int i = 0;
    for (auto _ : state) {
        ++i;
        full.log->logExpressionWithResult(QStringLiteral("%1×(2−√3)÷π").arg(i),
                                          QStringLiteral("1.23456789012345678%1").arg(i % 10));
    }
}
BENCHMARK(BM_AppendToFullLog)->Unit(benchmark::kMicrosecond);

// One pass from the top to the bottom in 40-point steps; rows are measured only once.
void BM_ScrollFullLog(benchmark::State& state) {
    FullLog full;
    ui::TableView& table = panelTable(*full.log);
    const double bottom = table.contentSize().height() - table.bounds().height();
    int steps = 0;
    for (auto _ : state)
        for (double y = 0; y <= bottom; y += 40, ++steps)
            table.setContentOffset(QPointF(0, y));
    state.counters["steps_per_pass"] = steps / double(state.iterations());
}
BENCHMARK(BM_ScrollFullLog)->Unit(benchmark::kMillisecond);

} // namespace
