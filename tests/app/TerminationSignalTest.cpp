#include "AtomicFile.h"
#include "Calculator.h"
#include "EqDigit.h"
#include "Paths.h"
#include "PropertyList.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SpecialFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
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

void startApp(QProcess& app, const std::function<void()>& inChild = {}) {
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(environment);
    if (inChild)
        app.setChildProcessModifier(inChild);
    app.start(QStringLiteral(CALC_APP), {});
}

// Starts the program with a legacy memory value in its store and waits until the start
// has taken it over: by then the signals are handled.
void startAndWaitForTheStart(QProcess& app, const std::function<void()>& inChild = {}) {
    const QString legacyKey = StoredMemoryValueKey.text();
    const std::vector<char> memory = EqDigit("42").Save();
    ASSERT_TRUE(AtomicFile::write(
        storePath(), *PropertyList::toBinary(QVariantMap{
                         {legacyKey, QByteArray(memory.data(), qsizetype(memory.size()))}})));
    startApp(app, inChild);
    ASSERT_TRUE(app.waitForStarted(20000));
    ASSERT_TRUE(waitForFolder(
        Paths::preferencesDirectory(), [&legacyKey] { return !readStore().contains(legacyKey); },
        60s));
}

// The signals a process ignores or catches, from the kernel's own account of it.
bool inSignalMask(qint64 pid, const char* field, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field) + ':'))
            return (line.mid(qsizetype(std::strlen(field)) + 1)
                        .trimmed()
                        .toULongLong(nullptr, 16) >>
                    (signal - 1)) &
                   1U;
    }
    return false;
}

// Ends the program by SIGTERM, and by SIGKILL if it has not ended within `limit`.
bool endsOnSigtermWithin(QProcess& app, int limit) {
    (void)::kill(pid_t(app.processId()), SIGTERM);
    if (app.waitForFinished(limit))
        return app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0;
    app.kill();
    (void)app.waitForFinished(20000);
    return false;
}

class TerminationSignalTest : public ::testing::TestWithParam<int> {};

// The memory of an older edition is taken over into the engine at the start and lives
// only there until the engine state is saved, as closing the window saves it.
TEST_P(TerminationSignalTest, SavesEverythingAsClosingTheWindowDoes) {
    QProcess app;
    ASSERT_NO_FATAL_FAILURE(startAndWaitForTheStart(app));

    ASSERT_EQ(::kill(pid_t(app.processId()), GetParam()), 0);
    ASSERT_TRUE(app.waitForFinished(60000));
    // The program ended itself, and well: the signal did not end it, and work the start
    // left running on other threads did not crash its end.
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
    const QVariantMap store = readStore();
    EXPECT_FALSE(store.contains(StoredMemoryValueKey.text()));
    EXPECT_EQ(restoredMemory(store.value(StoredCalculatorStateValueKey.text()).toByteArray()),
              "42");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// `nohup` starts a program with SIGHUP ignored, a shell a background job with SIGINT
// ignored: the program keeps them so, and still ends on SIGTERM.
TEST(InheritedSignalTest, ASignalIgnoredAtTheStartStaysIgnored) {
    QProcess app;
    ASSERT_NO_FATAL_FAILURE(startAndWaitForTheStart(app, [] {
        (void)::signal(SIGHUP, SIG_IGN);
        (void)::signal(SIGINT, SIG_IGN);
    }));
    for (const int signal : {SIGHUP, SIGINT}) {
        EXPECT_TRUE(inSignalMask(app.processId(), "SigIgn", signal)) << sigabbrev_np(signal);
        EXPECT_FALSE(inSignalMask(app.processId(), "SigCgt", signal)) << sigabbrev_np(signal);
    }
    EXPECT_TRUE(inSignalMask(app.processId(), "SigCgt", SIGTERM));
    EXPECT_TRUE(endsOnSigtermWithin(app, 60000));
}

struct DataFile {
    const char* name;
    QString (*path)();
};

void PrintTo(const DataFile& file, std::ostream* out) {
    *out << file.name;
}

class BlockingDataFileTest : public ::testing::TestWithParam<std::tuple<SpecialFile, DataFile>> {};

// A named pipe (which blocks open()) or a device (which reads without end) where a data
// file should be: the start reads it not and says so in the system log, and the program
// ends on SIGTERM within 5 s, the file left as it was.
TEST_P(BlockingDataFileTest, TheStartFinishesAndTheProgramEndsOnSigterm) {
    const auto& [kind, dataFile] = GetParam();
    const QString path = dataFile.path();
    ASSERT_TRUE(makeSpecialFile(kind, path));
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
    QProcess app;
    startApp(app);
    ASSERT_TRUE(app.waitForStarted(20000));
    const QString systemLog = Paths::libraryDirectory() + QStringLiteral("/system.log");
    const auto told = [&] {
        QFile log(systemLog);
        if (!log.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : log.readAll().split('\n'))
            if (line.contains(path.toUtf8()) && line.contains("not a regular file"))
                return true;
        return false;
    };
    EXPECT_TRUE(waitForFolder(Paths::libraryDirectory(), told, 10s));
    EXPECT_TRUE(endsOnSigtermWithin(app, 5000));
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

QString libraryFile(const char* name) {
    return Paths::libraryDirectory() + u'/' + QLatin1String(name);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BlockingDataFileTest,
    ::testing::Combine(
        ::testing::Values(SpecialFile::Fifo, SpecialFile::CharacterDevice),
        ::testing::Values(DataFile{"Log", [] { return libraryFile("calculator_log.txt"); }},
                          DataFile{"Drawing",
                                   [] { return libraryFile("calculator_notes_drawing.txt"); }},
                          DataFile{"Text", [] { return libraryFile("calculator_notes_text.txt"); }},
                          DataFile{"Preferences", &storePath})),
    [](const auto& info) {
        return std::string(specialFileName(std::get<0>(info.param))) + std::get<1>(info.param).name;
    });

} // namespace
