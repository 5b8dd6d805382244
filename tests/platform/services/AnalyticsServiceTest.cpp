/*
 * Checks that analytics hits wait in memory until the dispatch interval passes on a manual clock,
 * then go out in order, one JSON object per line of the hits file, each also recorded in the
 * system log. Further tests cover a hits path taken by something other than a regular file, a full
 * disk, the end of the service, and an uncaught exception reported as fatal through a terminate
 * handler. Each fixture test removes the hits file first, so sentHits() sees only what that test
 * sent.
 */
#include <AnalyticsService.h>
#include <FullDisk.h>
#include <ManualClock.h>
#include <Paths.h>
#include <SpecialFile.h>
#include <SystemLog.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

// Reads the hits file back line by line, one JSON object for each non-empty line; a missing or
// unreadable file gives no hits.
[[nodiscard]] std::vector<QJsonObject> sentHits() {
    QFile file(AnalyticsHitQueue::hitsFilePath());
    std::vector<QJsonObject> hits;
    if (!file.open(QIODevice::ReadOnly)) {
        return hits;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty()) {
            hits.push_back(QJsonDocument::fromJson(line).object());
        }
    }
    return hits;
}

class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(AnalyticsHitQueue::hitsFilePath());
        // Thirty seconds, so tests advance the clock by 30 to bring on each dispatch.
        m_service.setDispatchInterval(30.0);
        // Set once here, so every hit from this tracker is expected to carry aip "1".
        m_tracker.set(QLatin1String(AnalyticsTracker::kAnonymizeIpField), QStringLiteral("1"));
    }

    ManualClock m_clock;
    AnalyticsService m_service;
    // Initialised after m_service because it is declared after it; the reference is valid only
    // while the service lives.
    QueuedAnalyticsTracker& m_tracker = m_service.trackerWithTrackingId("UA-12345678-9");
};

TEST_F(AnalyticsServiceTest, HitsWaitForTheDispatchIntervalThenGoOutInOrder) {
    m_tracker.set(QLatin1String(AnalyticsTracker::kScreenNameField), "CalculatorViewPortrait");
    m_tracker.sendScreenView();
    m_tracker.sendEvent("Settings", "Rate This App", std::nullopt, std::nullopt);
    m_tracker.sendEvent("Upgrade Popup", "Yes", QStringLiteral("Yes button touched"), 3);
    m_tracker.sendNonFatalException("Error creating image destination: /x");

    // 29.9 seconds falls short of the 30-second interval, so all four hits are still pending and
    // nothing has been written.
    m_clock.advance(29.9);
    EXPECT_TRUE(sentHits().empty());
    EXPECT_EQ(m_service.pendingHitCount(), 4u);

    // The extra 0.1 reaches exactly 30 and dispatches the whole queue.
    m_clock.advance(0.1);
    EXPECT_EQ(m_service.pendingHitCount(), 0u);
    const std::vector<QJsonObject> hits = sentHits();
    ASSERT_EQ(hits.size(), 4u);
    for (const QJsonObject& hit : hits) {
        EXPECT_EQ(hit["tid"].toString(), "UA-12345678-9");
        EXPECT_EQ(hit["aip"].toString(), "1");
    }
    EXPECT_EQ(hits[0]["t"].toString(), "screenview");
    EXPECT_EQ(hits[0]["cd"].toString(), "CalculatorViewPortrait");
    EXPECT_EQ(hits[1]["t"].toString(), "event");
    EXPECT_EQ(hits[1]["ec"].toString(), "Settings");
    EXPECT_EQ(hits[1]["ea"].toString(), "Rate This App");
    // An absent label and value are left out of the hit rather than sent empty, and the given
    // value 3 goes out as the string "3".
    EXPECT_FALSE(hits[1].contains("el"));
    EXPECT_FALSE(hits[1].contains("ev"));
    EXPECT_EQ(hits[2]["el"].toString(), "Yes button touched");
    EXPECT_EQ(hits[2]["ev"].toString(), "3");
    EXPECT_EQ(hits[3]["t"].toString(), "exception");
    EXPECT_EQ(hits[3]["exd"].toString(), "Error creating image destination: /x");
    // exf "0" marks a non-fatal exception; the death test below expects "1".
    EXPECT_EQ(hits[3]["exf"].toString(), "0");

    QFile file(AnalyticsHitQueue::hitsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QFile log(SystemLog::logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logText = log.readAll();
    // trimmed() drops the final newline so no empty line is checked; each written line must appear
    // in the log exactly as written.
    for (const QByteArray& line : file.readAll().trimmed().split('\n')) {
        EXPECT_TRUE(logText.contains("Analytics hit recorded: " + line)) << line.toStdString();
    }

    m_tracker.sendScreenView();
    m_clock.advance(30.0);
    // The next dispatch appends rather than replaces, giving five hits in the file.
    EXPECT_EQ(sentHits().size(), 5u);
}

class HitsFileNotRegularTest : public AnalyticsServiceTest,
                               public ::testing::WithParamInterface<SpecialFile> {};

// What stands where the file should be is neither written nor waited for (a named pipe
// would block open() on the main thread); the hits wait for the next dispatch.
TEST_P(HitsFileNotRegularTest, HitsWaitForTheNextDispatch) {
    const QString path = AnalyticsHitQueue::hitsFilePath();
    // A folder, FIFO, device node or socket now stands at the hits path.
    ASSERT_TRUE(makeSpecialFile(GetParam(), path));
    m_tracker.sendScreenView();
    {
        // Watches the path for two seconds around the dispatch; waited() must stay false.
        const BlockedPipeRelease release(path, std::chrono::seconds(2));
        m_clock.advance(30.0);
        EXPECT_FALSE(release.waited()) << "the dispatch waited on the pipe";
    }
    // The unwritten hit stays queued rather than being dropped.
    EXPECT_EQ(m_service.pendingHitCount(), 1u);

    // QFile::remove handles every kind except the folder, which needs removeRecursively.
    ASSERT_TRUE(QFile::remove(path) || QDir(path).removeRecursively());
    m_clock.advance(30.0);
    EXPECT_EQ(m_service.pendingHitCount(), 0u);
    EXPECT_EQ(sentHits().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HitsFileNotRegularTest,
                         ::testing::Values(SpecialFile::Folder, SpecialFile::Fifo,
                                           SpecialFile::CharacterDevice, SpecialFile::Socket),
                         [](const auto& info) { return std::string(specialFileName(info.param)); });

[[nodiscard]] QByteArray sentBytes() {
    QFile file(AnalyticsHitQueue::hitsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AnalyticsOnAFullDiskTest : public AnalyticsServiceTest,
                                 public ::testing::WithParamInterface<FullDisk::Kind> {};

// Room for a few hundred hits where three hundred more wait: the dispatch fails part way.
TEST_P(AnalyticsOnAFullDiskTest, AHitIsWrittenWholeOrNotAtAll) {
    // Limits the library directory to 16 KiB, by a tmpfs or by a file size limit according to the
    // parameter.
    FullDisk disk(GetParam(), Paths::libraryDirectory().toStdString(), 16 * 1024);
    if (!disk.isInPlace())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    m_tracker.sendScreenView();
    m_clock.advance(30.0);
    const QByteArray written = sentBytes();
    // The first hit fits, and its bytes are kept to compare with the file after the failing
    // dispatch.
    ASSERT_EQ(sentHits().size(), 1u);

    for (int i = 0; i < 300; ++i)
        m_tracker.sendEvent("Settings", "Rate This App", QString::number(i), i);
    // Three hundred hits do not fit; although the write fails part way, the file must stay byte
    // for byte as before, with all 300 still pending.
    m_clock.advance(30.0);
    EXPECT_EQ(m_service.pendingHitCount(), 300u);
    EXPECT_EQ(sentBytes().toStdString(), written.toStdString());

    // With room again, the hits that waited follow whole lines.
    disk.lift();
    m_clock.advance(30.0);
    EXPECT_EQ(m_service.pendingHitCount(), 0u);
    const QByteArray bytes = sentBytes();
    // A trailing newline, and a JSON object on every line before it, mean no hit was cut in half;
    // the 300 waiting hits plus the first give at least 300 lines.
    ASSERT_TRUE(bytes.endsWith('\n'));
    for (const QByteArray& line : bytes.chopped(1).split('\n'))
        EXPECT_TRUE(QJsonDocument::fromJson(line).isObject()) << line.toStdString();
    EXPECT_GE(bytes.count('\n'), 300);
}

INSTANTIATE_TEST_SUITE_P(Disks, AnalyticsOnAFullDiskTest,
                         ::testing::Values(FullDisk::Kind::Tmpfs, FullDisk::Kind::FileSizeLimit),
                         [](const auto& info) { return FullDisk::name(info.param); });

TEST(AnalyticsServiceLifetimeTest, FirstTrackerIsTheDefaultUntilTheServiceEndsAndSendsTheRest) {
    ManualClock clock;
    QFile::remove(AnalyticsHitQueue::hitsFilePath());
    {
        AnalyticsService service;
        service.setDispatchInterval(30.0);
        QueuedAnalyticsTracker& first = service.trackerWithTrackingId("UA-1");
        service.trackerWithTrackingId("UA-2");
        // The first tracker created becomes the default, and creating a second one leaves it in
        // place.
        EXPECT_EQ(AnalyticsTracker::defaultTracker(), &first);
        // Queued without waiting out the interval, so the end of the service must be what writes
        // it.
        AnalyticsTracker::defaultTracker()->sendNonFatalException("kept");
    }
    // Once the service is gone, no default tracker is left.
    EXPECT_EQ(AnalyticsTracker::defaultTracker(), nullptr);
    ASSERT_EQ(sentHits().size(), 1u);
    EXPECT_EQ(sentHits()[0]["tid"].toString(), "UA-1");
}

// Declared noexcept(false) so the throw leaves the function and reaches the catch in the caller.
[[noreturn]] void throwUncaught() noexcept(false) {
    throw std::runtime_error("stack exhausted in the parser");
}

void runAndThrowUncaught() {
    ManualClock clock;
    AnalyticsService service;
    service.setDispatchInterval(30.0);
    service.setTrackUncaughtExceptions(true);
    service.trackerWithTrackingId("UA-1");
    // Terminating from inside the catch keeps the exception current, so the terminate handler the
    // service installed can still read its message.
    try {
        throwUncaught();
    } catch (...) {
        std::terminate(); // as when an exception leaves main or a noexcept function
    }
}

TEST(AnalyticsServiceDeathTest, AnUncaughtExceptionIsSentAsFatalBeforeTheProgramEnds) {
    // The threadsafe style re-runs the test binary for the child, so the child starts without the
    // threads this process may already have.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QFile::remove(AnalyticsHitQueue::hitsFilePath());
    // The child writes the fatal hit before it dies, and the parent then reads the file it left.
    EXPECT_DEATH(runAndThrowUncaught(), "Uncaught exception: stack exhausted in the parser");
    const std::vector<QJsonObject> hits = sentHits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["t"].toString(), "exception");
    EXPECT_EQ(hits[0]["exd"].toString(), "stack exhausted in the parser");
    EXPECT_EQ(hits[0]["exf"].toString(), "1");
}

TEST(AnalyticsServiceTrackingTest, SwitchingReportingOffRestoresTheTerminateHandler) {
    // Switching tracking on swaps in a handler; ending the service must put back exactly the
    // handler that was in place before.
    const std::terminate_handler before = std::get_terminate();
    {
        AnalyticsService service;
        service.setTrackUncaughtExceptions(true);
        EXPECT_NE(std::get_terminate(), before);
    }
    EXPECT_EQ(std::get_terminate(), before);
}

} // namespace
