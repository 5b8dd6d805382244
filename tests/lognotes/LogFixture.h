/*
 * Shared test helpers: text pairs read from entries, whole-file reads and writes, fixture loading,
 * and a fixture that gives each test its own home folder through Paths::kHomeOverrideVariable. The
 * variable is set in SetUp before any path is asked for and unset in TearDown, and the temporary
 * folder is removed with the fixture.
 */
#pragma once

#include <LogTableViewController.h>
#include <Paths.h>
#include <SystemLog.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One entry's texts, "-" standing for a missing text.
using Texts = std::pair<QString, QString>;

// A missing text reads as "-", the reverse of the tests' entries(), so a real "-" text would look
// missing.
inline Texts textsOf(const LogEntry& entry) {
    return {entry.expression().value_or(QStringLiteral("-")),
            entry.result().value_or(QStringLiteral("-"))};
}

inline std::vector<Texts> textsOf(const LogEntryList& entries) {
    std::vector<Texts> texts;
    for (const auto& entry : entries)
        texts.push_back(textsOf(*entry));
    return texts;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // As a gtest ASSERT inside a helper, a failed open only returns from writeFile; the calling
    // test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray fixture(const char* name) {
    // CALC_SOURCE_DIR joins the literal at compile time, so fixtures are read from the source
    // tree.
    return fileBytes(QStringLiteral(CALC_SOURCE_DIR "/tests/fixtures/log/") +
                     QString::fromLatin1(name));
}

// A fresh Library folder per test, holding the log file the test puts there.
class LogFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        qputenv(Paths::kHomeOverrideVariable, m_home.path().toUtf8());
    }
    void TearDown() override { qunsetenv(Paths::kHomeOverrideVariable); }

    [[nodiscard]] static QString logPath() { return LogTableViewController::getSaveFilePath(); }
    [[nodiscard]] static QString systemLog() {
        return QString::fromUtf8(fileBytes(SystemLog::logFilePath()));
    }
    // A controller over the log file as it now is.
    [[nodiscard]] static std::unique_ptr<LogTableViewController> load() {
        // Every call builds a new controller, which is how tests read back what another controller
        // saved.
        return std::make_unique<LogTableViewController>();
    }

    QTemporaryDir m_home;
};
