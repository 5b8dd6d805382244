#pragma once

#include <LogTableViewController.h>
#include <Paths.h>

#include <QTemporaryDir>

#include <memory>

inline constexpr int kFullLog = 960;

// A controller over a full log, saved in the current home's Library folder.
inline std::unique_ptr<LogTableViewController> savedFullLog() {
    auto log = std::make_unique<LogTableViewController>();
    for (int i = 0; i < kFullLog; ++i) {
        log->data().push_back(LogEntry::initWithExpressionAndResult(
            QStringLiteral("%1×(%2−√%3)÷π").arg(i * 1234.5).arg(i).arg(i + 2),
            QStringLiteral("= %1").arg(i * 3.14159265358979323846, 0, 'g', 20)));
    }
    log->setNeedsSave();
    log->saveLogEntries();
    return log;
}

// A controller over a temporary Library folder holding a full log.
struct FullLog {
    FullLog() {
        qputenv(Paths::kHomeOverrideVariable, home.path().toUtf8());
        log = savedFullLog();
    }
    ~FullLog() { qunsetenv(Paths::kHomeOverrideVariable); }

    QTemporaryDir home;
    std::unique_ptr<LogTableViewController> log;
};
