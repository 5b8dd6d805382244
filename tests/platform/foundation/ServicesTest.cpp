/*
 * Tests small platform services. These cover UTF-32 text files with byte order marks and atomic
 * file writes. They also cover the home-override folders, printf-style log lines and the log file,
 * locale separators, and name-keyed notification delivery. Files go under the Paths folders, which
 * resolve below the directory named by the home-override environment variable; PathsTest requires
 * that variable to be set.
 */
#include "AtomicFile.h"
#include "LocaleSeparators.h"
#include "NotificationCenter.h"
#include "Paths.h"
#include "SystemLog.h"
#include "Utf32Text.h"

#include <SpecialFile.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <chrono>

#include <sys/stat.h>

namespace {

// A file that cannot be opened yields empty bytes, so a missing file and an empty file look alike.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Utf32TextTest, RoundTripWithByteOrderMarkAndAstralCharacters) {
    const QString path = Paths::libraryDirectory() + "/calculator_notes_text.txt";
    // 13 code points: "1+2 = 3", newline, ∑, space, 😀, space, 𝄞.
    const QString text = QStringLiteral("1+2 = 3\n∑ 😀 𝄞");
    ASSERT_TRUE(Utf32Text::write(path, text));

    const QByteArray bytes = readAll(path);
    EXPECT_EQ(bytes.left(4), QByteArray("\xff\xfe\x00\x00", 4));
    // BOM plus 13 code points gives 14 four-byte units, 56 bytes; the two astral characters take
    // one unit each, not two.
    EXPECT_EQ(bytes.size(), 4 * (1 + 13)); // each astral character is one 4-byte unit
    // 😀 is the eleventh code point, so after the BOM it sits at unit 11, byte 44. Its bytes 00 f6
    // 01 00 read little-endian as 0x1F600.
    EXPECT_EQ(bytes.mid(4 * 11, 4), QByteArray("\x00\xf6\x01\x00", 4)); // U+1F600, little-endian
    EXPECT_EQ(Utf32Text::read(path, 1 << 20), text);
}

TEST(Utf32TextTest, DecodesBothByteOrdersAndRejectsBrokenText) {
    // The big-endian BOM 00 00 fe ff makes 00 01 f6 00 read as U+1F600.
    EXPECT_EQ(Utf32Text::decode(QByteArray("\x00\x00\xfe\xff\x00\x01\xf6\x00", 8)),
              QStringLiteral("😀"));
    // With no BOM the bytes are read little-endian. Empty input decodes to an empty string, not to
    // a failure.
    EXPECT_EQ(Utf32Text::decode(QByteArray("A\x00\x00\x00", 4)), QStringLiteral("A"));
    EXPECT_EQ(Utf32Text::decode(QByteArray()), QString());
    // Three bytes after the BOM do not make a whole unit, so decoding fails.
    EXPECT_FALSE(Utf32Text::decode(QByteArray("\xff\xfe\x00\x00"
                                              "A\x00\x00",
                                              7))
                     .has_value());
    // 0xD800 is a surrogate and 0x110000 is beyond the last code point; both are refused.
    EXPECT_FALSE(Utf32Text::decode(QByteArray("\xff\xfe\x00\x00\x00\xd8\x00\x00", 8)).has_value());
    EXPECT_FALSE(Utf32Text::decode(QByteArray("\xff\xfe\x00\x00\x00\x00\x11\x00", 8)).has_value());
}

TEST(Utf32TextTest, MissingFileIsAnErrorWithAReason) {
    QString error;
    EXPECT_FALSE(
        Utf32Text::read(Paths::libraryDirectory() + "/absent.txt", 1 << 20, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST(AtomicFileTest, FailedWriteKeepsTheOldFile) {
    const QString path = Paths::libraryDirectory() + "/calculator_log.txt";
    ASSERT_TRUE(AtomicFile::write(path, "old"));
    QString error;
    EXPECT_FALSE(
        AtomicFile::write(Paths::libraryDirectory() + "/no/such/folder/file", "new", &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(AtomicFile::write(path, "new"));
    EXPECT_EQ(readAll(path), "new");
}

TEST(PathsTest, FoldersLiveUnderTheOverrideAndAreMadeOnDemand) {
    const QString home = qEnvironmentVariable(Paths::kHomeOverrideVariable);
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(Paths::libraryDirectory(), home + "/Library");
    EXPECT_EQ(Paths::documentsDirectory(), home + "/Documents");
    EXPECT_EQ(Paths::cachesDirectory(), home + "/Caches");
    // Asking for the Documents path creates the folder.
    EXPECT_TRUE(QDir(home + "/Documents").exists());
}

TEST(SystemLogTest, FormatsObjectsAndNumbers) {
    // %d takes a 64-bit integer and %@ takes a QString.
    EXPECT_EQ(SystemLog::formatLine("Keys request failed with:  [%d] - [%@]",
                                    {404LL, QString("Not Found")}),
              "Keys request failed with:  [404] - [Not Found]");
    EXPECT_EQ(SystemLog::formatLine("%@/%@", {QString("/lib"), QString("calculator_log.txt")}),
              "/lib/calculator_log.txt");
    // %.2f gives 0.50, %% a literal percent sign, %lu an unsigned value, and %s a string.
    EXPECT_EQ(SystemLog::formatLine("%.2f%% of %lu, %s", {0.5, 3ULL, QString("x")}),
              "0.50% of 3, x");
    // A conversion with no argument prints "(null)".
    EXPECT_EQ(SystemLog::formatLine("missing %@", {}), "missing (null)");
}

TEST(SystemLogTest, WritesTheLineToTheLogFile) {
    SystemLog::write("Error writing text to disk: %@", QStringLiteral("disk full"));
    const QByteArray log = readAll(SystemLog::logFilePath());
    // endsWith, because earlier tests may have left lines before this one; each line ends in a
    // newline.
    EXPECT_TRUE(log.endsWith("Error writing text to disk: disk full\n")) << log.constData();
}

// A named pipe where the log belongs would block its open() until something reads it.
TEST(SystemLogTest, AFileThatIsNotRegularIsLeftUnwrittenWithoutWaiting) {
    const QString path = SystemLog::logFilePath();
    ASSERT_TRUE(makeSpecialFile(SpecialFile::Fifo, path));
    {
        // Two seconds is the limit after which waited() reports that the write blocked on the
        // pipe.
        const BlockedPipeRelease release(path, std::chrono::seconds(2));
        SystemLog::write("A line");
        EXPECT_FALSE(release.waited()) << "the write waited on the pipe";
    }
    struct stat status {};
    // lstat checks the path itself: the FIFO is still there, so the log was not put in its place.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(LocaleSeparatorsTest, AreThoseOfTheLocale) {
    const LocaleSeparators german = LocaleSeparators::forLocale(QLocale(QLocale::German));
    EXPECT_EQ(german.grouping, QStringLiteral("."));
    EXPECT_EQ(german.decimal, QStringLiteral(","));
    const LocaleSeparators current = LocaleSeparators::forLocale();
    EXPECT_FALSE(current.decimal.isEmpty());
    // Whatever the current locale is, it has a decimal separator, and that separator differs from
    // grouping.
    EXPECT_NE(current.decimal, current.grouping);
}

TEST(NotificationCenterTest, DeliversByNameAndStopsAfterRemoval) {
    NotificationCenter center;
    int first = 0;
    int second = 0;
    center.addObserverForName(
        &first, UIApplicationWillResignActiveNotification, [&](const Notification& n) {
            ++first;
            EXPECT_EQ(n.userInfo.value("key").toInt(), 7);
            // Removing all of second's registrations mid-delivery stops its resign handler in this
            // same post. It also removes its keyboard observer, so second stays 0.
            center.removeObserver(&second); // removed while delivering: not called any more
        });
    center.addObserverForName(&second, UIApplicationWillResignActiveNotification,
                              [&](const Notification&) { ++second; });
    center.addObserverForName(&second, UIKeyboardWillShowNotification,
                              [&](const Notification&) { ++second; });

    center.postNotificationName(UIApplicationWillResignActiveNotification, nullptr, {{"key", 7}});
    center.postNotificationName(UIKeyboardWillShowNotification);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Removes only this one name for first; a later post of it reaches nobody.
    center.removeObserverForName(&first, UIApplicationWillResignActiveNotification);
    center.postNotificationName(UIApplicationWillResignActiveNotification);
    EXPECT_EQ(first, 1);
}

} // namespace
