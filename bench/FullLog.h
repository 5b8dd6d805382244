#pragma once

#include "LongTexts.h"

#include <ExpressionLimit.h>
#include <LogTableViewController.h>
#include <Paths.h>

#include <QTemporaryDir>

#include <memory>

inline constexpr int kFullLog = 960;

// The expression of the log's entry `i`: a short calculation.
inline QString shortLoggedExpression(int i) {
    return QStringLiteral("%1×(%2−√%3)÷π").arg(i * 1234.5).arg(i).arg(i + 2);
}

// The longest expression the log takes from the calculator, a different one for each `i`.
inline QString longestLoggedExpression(int i) {
    QString text = QString::number(i) + QLatin1Char('+') +
                   longExpression(2 * ExpressionLimit::maxLoggedLength);
    text.truncate(ExpressionLimit::maxLoggedLength - 1);
    return text + QLatin1Char('1');
}

// A controller over a full log, saved in the current home's Library folder.
inline std::unique_ptr<LogTableViewController>
savedFullLog(QString (*expression)(int) = shortLoggedExpression) {
    auto log = std::make_unique<LogTableViewController>();
    for (int i = 0; i < kFullLog; ++i) {
        log->data().push_back(LogEntry::initWithExpressionAndResult(
            expression(i), QStringLiteral("= %1").arg(i * 3.14159265358979323846, 0, 'g', 20)));
    }
    log->setNeedsSave();
    log->saveLogEntries();
    return log;
}

// A controller over a temporary Library folder holding a full log.
struct FullLog {
    explicit FullLog(QString (*expression)(int) = shortLoggedExpression) {
        qputenv(Paths::kHomeOverrideVariable, home.path().toUtf8());
        log = savedFullLog(expression);
    }
    ~FullLog() { qunsetenv(Paths::kHomeOverrideVariable); }

    QTemporaryDir home;
    std::unique_ptr<LogTableViewController> log;
};
