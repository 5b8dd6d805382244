// Load and save of a full calculation log (960 entries, the most it keeps).
#include <LogTableViewController.h>
#include <Paths.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFullLog = 960;

// A controller over a temporary Library folder holding a full log.
struct FullLog {
    FullLog() {
        qputenv(Paths::kHomeOverrideVariable, home.path().toUtf8());
        log = std::make_unique<LogTableViewController>();
        for (int i = 0; i < kFullLog; ++i) {
            log->data().push_back(LogEntry::initWithExpressionAndResult(
                QStringLiteral("%1×(%2−√%3)÷π").arg(i * 1234.5).arg(i).arg(i + 2),
                QStringLiteral("= %1").arg(i * 3.14159265358979323846, 0, 'g', 20)));
        }
        log->setNeedsSave();
        log->saveLogEntries();
    }
    ~FullLog() { qunsetenv(Paths::kHomeOverrideVariable); }

    QTemporaryDir home;
    std::unique_ptr<LogTableViewController> log;
};

void BM_LoadFullLog(benchmark::State& state) {
    FullLog full;
    for (auto _ : state) {
        LogEntryList entries = full.log->loadSavedLogEntries();
        if (entries.size() != kFullLog)
            state.SkipWithError("the log did not read back whole");
        benchmark::DoNotOptimize(entries);
    }
    state.counters["file_bytes"] =
        double(QFileInfo(LogTableViewController::getSaveFilePath()).size());
}
BENCHMARK(BM_LoadFullLog)->Unit(benchmark::kMillisecond);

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

BENCHMARK_MAIN();
