// Load and save of a full calculation log (960 entries, the most it keeps).
#include "FullLog.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// The log of short entries (0) or of the longest entries the calculator logs (1).
void BM_LoadFullLog(benchmark::State& state) {
    FullLog full(state.range(0) ? longestLoggedExpression : shortLoggedExpression);
    for (auto _ : state) {
        LogEntryList entries = full.log->loadSavedLogEntries();
        if (entries.size() != kFullLog)
            state.SkipWithError("the log did not read back whole");
        benchmark::DoNotOptimize(entries);
    }
    state.counters["file_bytes"] =
        double(QFileInfo(LogTableViewController::getSaveFilePath()).size());
}
BENCHMARK(BM_LoadFullLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveFullLog(benchmark::State& state) {
    FullLog full;
    for (auto _ : state) {
        full.log->setNeedsSave();
        full.log->saveLogEntries();
    }
    if (full.log->needsSave())
        state.SkipWithError("the save failed");
    state.counters["file_bytes"] =
        double(QFileInfo(LogTableViewController::getSaveFilePath()).size());
}
BENCHMARK(BM_SaveFullLog)->Unit(benchmark::kMillisecond);

} // namespace
