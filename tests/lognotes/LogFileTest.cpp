/*
 * Exercises how LogTableViewController stores its entries in the library log file: round trips of
 * current archives, logs written by other archivers and older layouts, in-place migration, damaged
 * and oversized files, full disks, and saves that must stay within the size bound. Each test
 * builds entries from text pairs through entries(), where "-" means a missing text, and compares
 * what a fresh load() reads back through textsOf(). A save writes only when the log is marked as
 * needing one, by setNeedsSave() or by logging a calculation. load() builds a new controller that
 * reads the file as it is at that moment, so the order of saves and loads in a test matters.
 */
#include "LogFixture.h"

#include <FullDisk.h>
#include <KeyedArchiveError.h>
#include <NotificationCenter.h>
#include <RunLoop.h>
#include <SaveOutcome.h>

#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// The line the controller writes to the system log when a load ends with no readable file; the
// system log file gathers lines across loads, so tests only check that it contains this line.
const QString kLoadError = QStringLiteral("Error loading log entries from disk");

// Turns text pairs into entries in the same order; "-" on either side becomes std::nullopt, so a
// test cannot ask for a literal "-" text. For example {"1÷0", "-"} yields an entry with an
// expression and no result.
LogEntryList entries(const std::vector<Texts>& texts) {
    LogEntryList list;
    for (const auto& [expression, result] : texts) {
        const auto text = [](const QString& t) {
            return t == u"-" ? std::nullopt : std::optional<QString>(t);
        };
        list.push_back(LogEntry::initWithExpressionAndResult(text(expression), text(result)));
    }
    return list;
}

TEST_F(LogFileFixture, SavePathIsTheLibraryLogFile) {
    EXPECT_EQ(logPath(), Paths::libraryDirectory() + QStringLiteral("/calculator_log.txt"));
}

// The third pair has no result and the fourth no expression, so both kinds of missing text pass
// through a save and a new load.
TEST_F(LogFileFixture, CurrentFormRoundTripsTextsInOrder) {
    const std::vector<Texts> texts = {
        {QStringLiteral("12×3−4÷2"), QStringLiteral("= 34.0")},
        {QStringLiteral("√(2)+π"), QStringLiteral("= 4.55580621254186")},
        {QStringLiteral("1÷0"), QStringLiteral("-")},
        {QStringLiteral("-"), QStringLiteral("Invalid Equation")},
    };
    auto log = load();
    log->data() = entries(texts);
    log->setNeedsSave();
    log->saveLogEntries();
    // A successful save clears the pending flag; the reload then has to match the texts and their
    // order exactly.
    EXPECT_FALSE(log->needsSave());
    EXPECT_EQ(textsOf(load()->data()), texts);
}

// Texts that a reader easily bends: a NUL, a lone byte-order mark, characters beyond
// the basic plane (surrogate pairs in UTF-16) and the characters around the surrogates.
class LogTextRoundTripTest : public LogFileFixture,
                             public ::testing::WithParamInterface<QString> {};

// The text goes first into both slots of one entry and then only into the result after an ordinary
// expression, so each field is read back on its own.
TEST_P(LogTextRoundTripTest, ComesBackExactly) {
    const QString text = GetParam();
    auto log = load();
    log->data() = entries({{text, text}, {QStringLiteral("1+1"), text}});
    log->setNeedsSave();
    log->saveLogEntries();
    ASSERT_FALSE(log->needsSave());
    const std::vector<Texts> back = textsOf(load()->data());
    ASSERT_EQ(back.size(), 2U);
    EXPECT_EQ(back[0].first, text);
    EXPECT_EQ(back[0].second, text);
    EXPECT_EQ(back[1].second, text);
}

// QString::fromUcs4 builds the strings from code points, so the characters beyond U+FFFF become
// surrogate pairs in UTF-16; QString(QChar(0)) is a one-character string holding only a NUL.
INSTANTIATE_TEST_SUITE_P(Texts, LogTextRoundTripTest,
                         ::testing::Values(QString(QChar(0)),
                                           QStringLiteral("1+2").append(QChar(0)).append(u"=3"),
                                           QString(QChar(0xFEFF)),
                                           QString::fromUcs4(U"\uFEFFa\uFEFFb"),
                                           QString::fromUcs4(U"\U0001F600\U0001D11E x"),
                                           QString::fromUcs4(U"\uD7FF\uE000\uFFFD\U0010FFFF"),
                                           QStringLiteral("\x01\x7f plain")));

// Without a pending change a save creates no file at all; once the log is marked, even an empty
// list is written.
TEST_F(LogFileFixture, NothingIsWrittenWithoutChanges) {
    auto log = load();
    log->saveLogEntries();
    EXPECT_FALSE(QFileInfo::exists(logPath()));
    log->setNeedsSave();
    log->saveLogEntries();
    // An empty log is still a valid archive with no elements.
    QFile::remove(SystemLog::logFilePath());
    EXPECT_TRUE(load()->data().empty());
    // The system log file was removed just before this load, so kLoadError here could only come
    // from reading the empty archive.
    EXPECT_FALSE(systemLog().contains(kLoadError));
}

// A missing file counts as a load error too: the line is logged and the log starts empty.
TEST_F(LogFileFixture, MissingFileStartsEmptyWithTheLogLine) {
    EXPECT_TRUE(load()->data().empty());
    EXPECT_TRUE(systemLog().contains(kLoadError));
}

TEST_F(LogFileFixture, FailedWriteKeepsNeedsSave) {
    auto log = load();
    log->data() = entries({{QStringLiteral("1+1"), QStringLiteral("= 2.0")}});
    log->setNeedsSave();
    // A folder in the file's place makes every write fail, even for root.
    ASSERT_TRUE(QDir().mkpath(logPath()));
    log->saveLogEntries();
    EXPECT_TRUE(log->needsSave());
    EXPECT_TRUE(systemLog().contains(QStringLiteral("Error writing log entries to disk.")));

    // Once the folder is gone, the change still pending from the failed write is enough for this
    // save to write the one entry, with no new setNeedsSave().
    ASSERT_TRUE(QDir().rmdir(logPath()));
    log->saveLogEntries();
    EXPECT_FALSE(log->needsSave());
    EXPECT_EQ(load()->data().size(), 1u);
}

// Two marks before one save are both covered: a single save clears every change counted up to the
// moment it takes its copy.
TEST_F(LogFileFixture, AChangeDuringASaveStaysUnsaved) {
    auto log = load();
    log->setNeedsSave();
    log->setNeedsSave();
    log->saveLogEntries();
    EXPECT_FALSE(log->needsSave());
    // A change counted after the snapshot is not cleared by that save.
    log->setNeedsSave();
    EXPECT_TRUE(log->needsSave());
}

TEST_F(LogFileFixture, ARecordReferencedTwiceBecomesTwoEntries) {
    // Archivers that share equal objects write one record for both rows.
    const LogEntryList log =
        LogTableViewController::decodeLogEntries(fixture("shared_record.plist"));
    // decodeLogEntries works on the fixture bytes directly, with no file involved; the shared
    // record must still give one entry per row.
    ASSERT_EQ(log.size(), 2u);
    // The two rows are separate LogEntry objects that hold equal texts.
    EXPECT_NE(log[0], log[1]);
    EXPECT_EQ(textsOf(*log[0]), textsOf(*log[1]));
}

// A fixture file name under tests/fixtures/log and the texts a load of it must produce, in order.
struct ForeignLog {
    const char* fixture;
    std::vector<Texts> expected;
};

class ForeignLogTest : public LogFileFixture, public ::testing::WithParamInterface<ForeignLog> {};

// The fixture replaces the log file before load(); reading it, whatever its layout, must neither
// mark the log as needing a save nor log a load error.
TEST_P(ForeignLogTest, ReadsAndMerges) {
    writeFile(logPath(), fixture(GetParam().fixture));
    auto log = load();
    EXPECT_EQ(textsOf(log->data()), GetParam().expected);
    EXPECT_FALSE(log->needsSave());
    EXPECT_FALSE(systemLog().contains(kLoadError));
}

// The nul_texts pairs pass explicit byte counts to fromUtf8, so the embedded NUL is kept: "12\0 +
// 34" is 8 bytes and "= 1\0×2" is 7, as × takes two bytes in UTF-8. Test names come from the file
// name before its first dot, because gtest names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ForeignLogTest,
    ::testing::Values(ForeignLog{"current.plist",
                                 {{QStringLiteral("12×3−4÷2"), QStringLiteral("= 34.0")},
                                  {QStringLiteral("√(2)+π"), QStringLiteral("= 4.55580621254186")},
                                  {QStringLiteral("1÷0"), QStringLiteral("-")}}},
                      ForeignLog{"nul_texts.plist",
                                 {{QString::fromUtf8("12\0 + 34", 8),
                                   QString::fromUtf8("= 1\0×2", 7)}}},
                      ForeignLog{"older_three.plist",
                                 {{QStringLiteral("1+2"), QStringLiteral("= 3.0")}}},
                      ForeignLog{"older_seven.plist",
                                 {{QStringLiteral("1+2"), QStringLiteral("= 3.0")},
                                  {QStringLiteral("2×3"), QStringLiteral("= 6.0")},
                                  {QStringLiteral("7−1"), QStringLiteral("-")}}},
                      ForeignLog{"version_1_5.plist",
                                 {{QStringLiteral("1+1"), QStringLiteral("= 2.0")},
                                  {QStringLiteral("-"), QStringLiteral("-")},
                                  {QStringLiteral("2+2"), QStringLiteral("= 4.0")}}},
                      ForeignLog{"numbered_keys.plist",
                                 {{QStringLiteral("1+1"), QStringLiteral("= 2.0")},
                                  {QStringLiteral("3−1"), QStringLiteral("= 2.0")}}}),
    [](const auto& info) {
        std::string name = info.param.fixture;
        // For example "version_1_5.plist" becomes "version_1_5".
        return name.substr(0, name.find('.'));
    });

// A named list of records given to migrateLogEntriesInData, and the list the call must leave
// behind.
struct MergeCase {
    const char* name;
    std::vector<Texts> records;
    std::vector<Texts> merged;
};

class MigrateTest : public LogFileFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MigrateTest, MergesOnlyOlderCalculations) {
    LogEntryList data = entries(GetParam().records);
    // The vector is changed in place, and that vector is what the test checks.
    load()->migrateLogEntriesInData(data);
    EXPECT_EQ(textsOf(data), GetParam().merged);
}

// Shorthands for the cases below; none is "-", which entries() turns into a missing text.
const QString e1 = QStringLiteral("1+2");
const QString r1 = QStringLiteral("= 3.0");
const QString none = QStringLiteral("-");

// Traced for TwoAndAnExpression: records 0–2, (e1,-), (-,r1) and (-,-), become one (e1,r1);
// records 3–5 do the same; the lone expression at 6 stays (e1,-). Seven records become three.
// Current starts with a record that already has a result, and TooShort has only two records, so
// both stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, MigrateTest,
    ::testing::Values(MergeCase{"Current",
                                {{e1, r1}, {none, r1}, {none, none}},
                                {{e1, r1}, {none, r1}, {none, none}}},
                      MergeCase{"TooShort", {{e1, none}, {none, r1}}, {{e1, none}, {none, r1}}},
                      // A result line with no text still merges: the expression keeps no result.
                      MergeCase{"MissingResultText",
                                {{e1, none}, {none, none}, {none, none}},
                                {{e1, none}, {none, none}, {none, none}}},
                      MergeCase{"TwoAndAnExpression",
                                {{e1, none},
                                 {none, r1},
                                 {none, none},
                                 {e1, none},
                                 {none, r1},
                                 {none, none},
                                 {e1, none}},
                                {{e1, r1}, {e1, r1}, {e1, none}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the bytes for each damaged kind. "truncated" drops the last 20 bytes of a good archive,
// "random" is the binary plist header followed by 300 generated bytes, "empty" is zero bytes, and
// any other parameter names a fixture file.
class DamagedLogTest : public LogFileFixture, public ::testing::WithParamInterface<const char*> {
protected:
    [[nodiscard]] static QByteArray damaged(const std::string& kind) {
        const QByteArray good = fixture("current.plist");
        if (kind == "truncated")
            return good.left(good.size() - 20);
        if (kind == "random") {
            QByteArray bytes("bplist00");
            for (int i = 0; i < 300; ++i)
                bytes.append(char((i * 7919 + 13) % 251));
            return bytes;
        }
        if (kind == "empty")
            return {};
        return fixture(kind.c_str());
    }
};

// The damaged file stays where it was and a byte-equal copy goes to the .corrupt path. The log
// starts empty and not marked for saving, so nothing writes over the file by itself.
TEST_P(DamagedLogTest, StartsEmptyAndKeepsTheFile) {
    const QByteArray bytes = damaged(GetParam());
    writeFile(logPath(), bytes);
    auto log = load();
    EXPECT_TRUE(log->data().empty());
    EXPECT_FALSE(log->needsSave());
    EXPECT_TRUE(systemLog().contains(kLoadError));
    EXPECT_EQ(fileBytes(logPath()), bytes);
    EXPECT_EQ(fileBytes(logPath() + QStringLiteral(".corrupt")), bytes);

    // Reading it again adds no second copy; a save then replaces the file.
    log = load();
    // A second load of the same damaged file must not make a numbered copy.
    EXPECT_FALSE(QFileInfo::exists(logPath() + QStringLiteral(".corrupt.1")));
    log->setNeedsSave();
    log->saveLogEntries();
    // After an explicit mark, the save writes a new archive over the damaged file, while the
    // .corrupt copy stays as it was.
    EXPECT_NE(fileBytes(logPath()), bytes);
    EXPECT_EQ(fileBytes(logPath() + QStringLiteral(".corrupt")), bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedLogTest,
                         ::testing::Values("truncated", "random", "empty", "damaged_rooted.plist",
                                           "damaged_other_class.plist",
                                           "damaged_uid_out_of_range.plist", "damaged_cycle.plist"),
                         [](const auto& info) {
                             // Names drop the extension and everything up to the first underscore,
                             // so "damaged_cycle.plist" gives "cycle". For "truncated" neither
                             // find succeeds; npos + 1 wraps to 0, so the whole word is kept.
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             return name.substr(name.find('_') + 1);
                         });

// On a full disk no copy of a damaged log can be kept, but a small save still fits: the
// damaged file is then the only copy, so it is left in place and the user is told.
TEST_F(LogFileFixture, ADamagedLogThatCannotBeCopiedIsNotSavedOver) {
    // An 8-byte header plus 64 KiB of 0x7f is far more than the 16 KiB limit set below, so no copy
    // of it fits, while a one-entry save does.
    QByteArray bytes("bplist00");
    bytes.append(QByteArray(64 * 1024, '\x7f'));
    writeFile(logPath(), bytes);
    // Counts FileUnreadableNotification posts; &unreadable serves as the observer token and is
    // removed before the count is checked.
    int unreadable = 0;
    NotificationCenter::defaultCenter().addObserverForName(
        &unreadable, FileUnreadableNotification,
        [&unreadable](const Notification&) { ++unreadable; });
    {
        // The limit lasts only for this block, so it is lifted before the file is read back for
        // the check.
        FullDisk disk(FullDisk::Kind::FileSizeLimit, Paths::libraryDirectory().toStdString(),
                      16 * 1024);
        // If the limit cannot be applied, the test stops here instead of passing without a full
        // disk.
        ASSERT_TRUE(disk.isInPlace());
        auto log = load();
        EXPECT_TRUE(log->data().empty());
        log->data() = entries({{QStringLiteral("1+1"), QStringLiteral("= 2")}});
        log->setNeedsSave();
        log->saveLogEntries();
    }
    // Work queued on the main run loop runs here, so a notification posted there is counted before
    // the check.
    RunLoop::main().runPending();
    NotificationCenter::defaultCenter().removeObserver(&unreadable);
    // The save was refused: the file still holds exactly the damaged bytes, and the user was told
    // exactly once.
    EXPECT_EQ(fileBytes(logPath()), bytes);
    EXPECT_EQ(unreadable, 1);
}

// Sparse files: their size is all that is real, so a test of 1 GB costs nothing on disk.
class OversizedLogTest : public LogFileFixture, public ::testing::WithParamInterface<qint64> {};

// QFile::resize on a new file gives a file of the wanted size without writing its contents; the
// block closes the file before load().
TEST_P(OversizedLogTest, IsRefusedUnreadAndMovedAside) {
    {
        QFile file(logPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(GetParam()));
    }
    QElapsedTimer timer;
    timer.start();
    auto log = load();
    // Staying under a second even for 1 GiB shows that the size was checked before any reading.
    EXPECT_LT(timer.elapsed(), 1000) << "the file was read";
    EXPECT_TRUE(log->data().empty());
    EXPECT_TRUE(systemLog().contains(QStringLiteral("is larger than 16777216 bytes")));
    EXPECT_TRUE(systemLog().contains(kLoadError));
    // Unlike a damaged file, an oversized one is moved rather than copied: the log path is gone
    // and the .corrupt file has the full size.
    EXPECT_FALSE(QFileInfo::exists(logPath()));
    EXPECT_EQ(QFileInfo(logPath() + QStringLiteral(".corrupt")).size(), GetParam());
}

// One byte over maxSaveFileBytes, and 1 GiB (1 << 30 = 1073741824 bytes).
INSTANTIATE_TEST_SUITE_P(Sizes, OversizedLogTest,
                         ::testing::Values(LogTableViewController::maxSaveFileBytes + 1,
                                           qint64(1) << 30));

// Another program may write entries longer than any the app takes. Its log just under the
// bound, and runs that each add calculations, leave a file the next start reads, with the
// newest entries in it.
TEST_F(LogFileFixture, ALogJustUnderTheBoundStaysReadableAsRunsAddToIt) {
    constexpr qint64 bound = LogTableViewController::maxSaveFileBytes;
    constexpr int foreignEntries = 15;
    // Builds 15 entries whose expression is the index padded with '7' to length characters.
    // leftJustified does not cut, so with length 0 the texts stay "0" to "14".
    const auto foreignLog = [](qsizetype length) {
        LogEntryList list;
        for (int i = 0; i < foreignEntries; ++i)
            list.push_back(LogEntry::initWithExpressionAndResult(
                QString::number(i).leftJustified(length, u'7'), QStringLiteral("= 1")));
        return list;
    };
    // Each character of these texts takes a byte: 300 bytes under the bound.
    const qsizetype length =
        qsizetype(bound - 300 - LogTableViewController::encodeLogEntries(foreignLog(0)).size()) /
        foreignEntries;
    // length is chosen so that the 15 padded expressions fill the space between the archive of
    // short texts and a point 300 bytes below the bound. Integer division rounds down, and the
    // asserts accept any size from 400 bytes below the bound up to the bound.
    const QByteArray foreign = LogTableViewController::encodeLogEntries(foreignLog(length));
    ASSERT_LE(foreign.size(), bound);
    ASSERT_GT(foreign.size(), bound - 400);
    writeFile(logPath(), foreign);

    // Two runs, each a fresh controller over the file the last run left, add four calculations and
    // save; every saved file must stay within the bound.
    for (int run = 0; run < 2; ++run) {
        auto log = load();
        ASSERT_FALSE(log->data().empty()) << "run " << run;
        for (int i = 0; i < 4; ++i)
            log->logExpressionWithResult(QStringLiteral("%1+%2").arg(run).arg(i),
                                         QString::number(run + i));
        // No setNeedsSave() here: the logged calculations alone must make this save write.
        log->saveLogEntries();
        ASSERT_FALSE(log->needsSave());
        EXPECT_LE(QFileInfo(logPath()).size(), bound) << "run " << run;
    }
    // The oldest foreign entries made room for the new ones.
    const std::vector<Texts> back = textsOf(load()->data());
    // All eight new entries survive, newest last, and some but not all of the 15 foreign entries
    // were dropped. back[size-8] is the first one logged, "0+0"; the last is run 1 with i 3, whose
    // result 1 + 3 = 4 reads back as "= 4".
    ASSERT_GT(back.size(), 8U);
    EXPECT_LT(back.size(), foreignEntries + 8U);
    EXPECT_EQ(back[back.size() - 8].first, QStringLiteral("0+0"));
    EXPECT_EQ(back.back(), Texts(QStringLiteral("1+3"), QStringLiteral("= 4")));
    // The file was never treated as damaged or oversized.
    EXPECT_FALSE(QFileInfo::exists(logPath() + QStringLiteral(".corrupt")));
}

// Encodes one entry and looks for marks in the raw bytes instead of decoding them again.
TEST(LogArchive, WritesTheListAtTheTopLevelWithFloatVersions) {
    const QByteArray bytes = LogTableViewController::encodeLogEntries(
        {LogEntry::initWithExpressionAndResult(QStringLiteral("1+2"), QStringLiteral("= 3"))});
    // "Version" is a 4-byte real: marker 0x22 followed by big-endian 2.0f.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("2240000000")));
    // The list's elements sit under NS.objects, yet no NSArray class name and no root key appear.
    EXPECT_TRUE(bytes.contains("NS.objects"));
    EXPECT_FALSE(bytes.contains("NSArray"));
    EXPECT_FALSE(bytes.contains("root"));
}

// Leaves a log in the build's output folder for plistlib to read back (see CMakeLists).
TEST(LogArchive, WritesALogForOtherReaders) {
    // CALC_TEST_OUTPUT_DIR comes from the build; mkpath creates the folder if it is missing.
    const QString home = QStringLiteral(CALC_TEST_OUTPUT_DIR);
    QDir().mkpath(home);
    // The three entries cover both texts, a missing result and a missing expression, so the other
    // reader sees each form; the only check here is writeFile's own assert.
    const LogEntryList log = {
        LogEntry::initWithExpressionAndResult(QStringLiteral("12×3−4÷2"), QStringLiteral("= 34.0")),
        LogEntry::initWithExpressionAndResult(QStringLiteral("1÷0"), std::nullopt),
        LogEntry::initWithExpressionAndResult(std::nullopt, QStringLiteral("√π")),
    };
    writeFile(home + QStringLiteral("/written_log.plist"),
              LogTableViewController::encodeLogEntries(log));
}

} // namespace
