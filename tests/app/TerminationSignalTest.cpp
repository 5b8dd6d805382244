#include "AtomicFile.h"
#include "Calculator.h"
#include "EqDigit.h"
#include "Paths.h"
#include "PropertyList.h"
#include "SettingKeys.h"
#include "SettingsManager.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <csignal>
#include <functional>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

QString storePath() {
    return Paths::preferencesDirectory() + u'/' +
           QLatin1String(SettingsManager::AppGroupSuiteName) + QStringLiteral(".plist");
}

QVariantMap readStore() {
    QFile file(storePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PropertyList::fromBinary(file.readAll()).value_or(QVariant()).toMap();
}

// Waits on the changes of the folder (inotify events, not a clock) until `holds()`, or
// until `limit` has passed.
bool waitForFolder(const QString& folder, const std::function<bool()>& holds,
                   std::chrono::milliseconds limit) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, folder.toLocal8Bit().constData(),
                                         IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE) < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool held = holds();
    while (!held && std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd events{watch, POLLIN, 0};
        if (::poll(&events, 1, int(std::max(left.count(), 0L))) == 1) {
            char buffer[4096];
            (void)::read(watch, buffer, sizeof buffer);
        }
        held = holds();
    }
    ::close(watch);
    return held;
}

// The memory as a saved engine state restores it.
std::string restoredMemory(const QByteArray& state) {
    if (state.isEmpty())
        return "no saved state";
    Calculator calculator(false, ",", ".");
    if (!calculator.Load(std::vector<char>(state.begin(), state.end())))
        return "unreadable state";
    calculator.Press("MR");
    return calculator.DisplayString();
}

class TerminationSignalTest : public ::testing::TestWithParam<int> {};

// The memory of an older edition is taken over into the engine at the start and lives
// only there until the engine state is saved, as closing the window saves it.
TEST_P(TerminationSignalTest, SavesEverythingAsClosingTheWindowDoes) {
    const QString legacyKey = StoredMemoryValueKey.text();
    const std::vector<char> memory = EqDigit("42").Save();
    ASSERT_TRUE(AtomicFile::write(
        storePath(), *PropertyList::toBinary(QVariantMap{
                         {legacyKey, QByteArray(memory.data(), qsizetype(memory.size()))}})));

    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(CALC_APP), {});
    ASSERT_TRUE(app.waitForStarted(20000));
    // The memory is taken over during the start, once the signals are handled.
    ASSERT_TRUE(waitForFolder(
        Paths::preferencesDirectory(), [&legacyKey] { return !readStore().contains(legacyKey); },
        60s));

    ASSERT_EQ(::kill(pid_t(app.processId()), GetParam()), 0);
    ASSERT_TRUE(app.waitForFinished(60000));
    // The program ended itself, and well: the signal did not end it, and work the start
    // left running on other threads did not crash its end.
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
    const QVariantMap store = readStore();
    EXPECT_FALSE(store.contains(legacyKey));
    EXPECT_EQ(restoredMemory(store.value(StoredCalculatorStateValueKey.text()).toByteArray()),
              "42");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
