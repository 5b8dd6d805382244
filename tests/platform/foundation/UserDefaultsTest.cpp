/*
 * Tests UserDefaults suite stores, whose typed setters and getters round-trip through a binary
 * property list file. Registered defaults answer reads but are never saved. Text and numbers
 * convert on read, and an unreadable file is set aside as ".corrupt" while the store starts empty.
 * A size bound refuses oversized writes. Changes are batched per loop turn and written on detached
 * threads, and synchronizeAll finishes pending writes. reopened() discards the shared stores so
 * the next suite() reads the file afresh.
 */
#include "UserDefaults.h"
#include "DetachedThread.h"
#include "HandMadePlists.h"
#include "PlistBuilder.h"
#include "PropertyList.h"
#include "PropertyValue.h"
#include "RunLoop.h"
#include "SystemLog.h"

#include <gtest/gtest.h>

#include <QFile>

#include <limits>

namespace {

const QString kSuite = QStringLiteral("group.com.ostrell.Calculator");

class UserDefaultsTest : public ::testing::Test {
protected:
    static UserDefaults& suite() { return UserDefaults::suiteNamed(kSuite); }
    // Resetting first forces the returned store to load from disk, not reuse memory.
    static UserDefaults& reopened() {
        UserDefaults::resetStandardUserDefaults();
        return suite();
    }
    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QVariant fileContent(const QString& path) {
        // A file that does not parse becomes an invalid QVariant, so comparisons with expected
        // maps fail.
        return PropertyList::fromBinary(fileBytes(path)).value_or(QVariant());
    }
    // Runs the loop's turn and waits for the writes it handed to other threads.
    static void runTurnAndWrites() {
        RunLoop::main().runPending();
        // runPending hands the turn's writes to detached threads; runUntil then waits until none
        // of them still runs.
        ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
    }
};

TEST_F(UserDefaultsTest, EveryTypeSurvivesTheFile) {
    const QVariantMap nested{{"list", QVariantList{1, "two", 3.5}}, {"flag", false}};
    UserDefaults& store = suite();
    store.setIntegerForKey(-123456789012LL, "int");
    store.setBoolForKey(true, "bool");
    store.setFloatForKey(0.6766f, "float");
    store.setDoubleForKey(0.1, "double");
    store.setObjectForKey(QStringLiteral("héllo 😀"), "string");
    store.setObjectForKey(QByteArray("\x00\x01\xff", 3), "data");
    store.setObjectForKey(nested, "dict");
    store.setObjectForKey(QVariantList{"a", QVariantMap{{"k", 1}}}, "array");
    ASSERT_TRUE(store.synchronize());
    // "bplist00" is the binary property list header.
    EXPECT_TRUE(fileBytes(store.filePath()).startsWith("bplist00"));

    const UserDefaults& back = reopened();
    EXPECT_EQ(back.integerForKey("int"), -123456789012LL);
    EXPECT_TRUE(back.boolForKey("bool"));
    EXPECT_EQ(back.floatForKey("float"), 0.6766f);
    EXPECT_EQ(back.doubleForKey("double"), 0.1);
    EXPECT_EQ(back.stringForKey("string"), QStringLiteral("héllo 😀"));
    EXPECT_EQ(back.dataForKey("data"), QByteArray("\x00\x01\xff", 3));
    ASSERT_TRUE(back.dictionaryForKey("dict").has_value());
    EXPECT_EQ(back.dictionaryForKey("dict")->value("list").toList().value(1).toString(), "two");
    EXPECT_EQ(back.dictionaryForKey("dict")->value("list").toList().value(2).toDouble(), 3.5);
    EXPECT_EQ(back.arrayForKey("array")->value(1).toMap().value("k").toLongLong(), 1);
    // A string is not converted to data; the typed getter gives nothing.
    EXPECT_FALSE(back.dataForKey("string").has_value());
    EXPECT_FALSE(back.objectForKey("missing").isValid());
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAnswerButAreNeverWritten) {
    UserDefaults& store = suite();
    store.registerDefaults({{"LandscapeModeKey", 1}, {"Stored", 5}});
    store.setIntegerForKey(7, "Stored");
    EXPECT_EQ(store.integerForKey("LandscapeModeKey"), 1);
    EXPECT_EQ(store.integerForKey("Stored"), 7);
    // Registered defaults show in the dictionary view, but only set values reach the file.
    EXPECT_EQ(store.dictionaryRepresentation().value("LandscapeModeKey").toInt(), 1);
    ASSERT_TRUE(store.synchronize());

    const auto onDisk = PropertyList::fromBinary(fileBytes(store.filePath()));
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->toMap().keys(), QStringList{"Stored"});

    store.removeObjectForKey("Stored");
    // With the stored value removed, the registered default answers again. Registrations are not
    // saved, so a reopened store gives 0.
    EXPECT_EQ(store.integerForKey("Stored"), 5);
    EXPECT_EQ(reopened().integerForKey("LandscapeModeKey"), 0);
}

TEST_F(UserDefaultsTest, RefusesValuesWithoutPropertyListForm) {
    UserDefaults& store = suite();
    // A null pointer has no property list form, so the whole map is refused and nothing is stored.
    EXPECT_FALSE(
        store.setObjectForKey(QVariantMap{{"bad", QVariant::fromValue(nullptr)}}, "config"));
    EXPECT_FALSE(store.objectForKey("config").isValid());
}

struct IntegerCase {
    QVariant stored;
    std::int64_t expected;
};

class IntegerForKeyTest : public UserDefaultsTest,
                          public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerForKeyTest, ReadsNumbersAndDecimalText) {
    suite().setObjectForKey(GetParam().stored, "key");
    ASSERT_TRUE(suite().synchronize());
    EXPECT_EQ(reopened().integerForKey("key"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, IntegerForKeyTest,
    ::testing::Values(IntegerCase{QStringLiteral("-1"), -1}, IntegerCase{QStringLiteral("42"), 42},
                      IntegerCase{QStringLiteral("  +17 apples"), 17},
                      IntegerCase{QStringLiteral("abc"), 0}, IntegerCase{QStringLiteral(""), 0},
                      IntegerCase{QStringLiteral("99999999999999999999"),
                                  std::numeric_limits<std::int64_t>::max()},
                      IntegerCase{QStringLiteral("-99999999999999999999"),
                                  std::numeric_limits<std::int64_t>::min()},
                      IntegerCase{QVariant(3.9), 3}, IntegerCase{QVariant(-3.9), -3},
                      IntegerCase{QVariant(true), 1}, IntegerCase{QVariant(QByteArray("12")), 0}));

struct FloatCase {
    double stored;
    float expected;
};

class FloatForKeyTest : public UserDefaultsTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(FloatForKeyTest, ConvertsStoredDoubles) {
    suite().setDoubleForKey(GetParam().stored, "key");
    ASSERT_TRUE(suite().synchronize());
    EXPECT_EQ(reopened().floatForKey("key"), GetParam().expected);
}

constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// float max converts exactly. 1e39 and -1e300 lie beyond float range and become ±infinity; 1e-50
// underflows to 0.
INSTANTIATE_TEST_SUITE_P(Values, FloatForKeyTest,
                         ::testing::Values(FloatCase{0.5, 0.5f}, FloatCase{-2.25, -2.25f},
                                           FloatCase{double(kFloatMax), kFloatMax},
                                           FloatCase{1e39, kFloatInfinity},
                                           FloatCase{-1e300, -kFloatInfinity},
                                           FloatCase{1e-50, 0.0f}));

class UnreadableFileTest : public UserDefaultsTest,
                           public ::testing::WithParamInterface<QByteArray> {};

TEST_P(UnreadableFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    const QString path = suite().filePath();
    // Reset before overwriting, so no live store still holds the old contents.
    UserDefaults::resetStandardUserDefaults();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam());
    }

    UserDefaults& store = suite();
    EXPECT_TRUE(store.dictionaryRepresentation().isEmpty());
    // The bad file is moved aside byte for byte; a later successful save leaves that copy
    // untouched.
    EXPECT_EQ(fileBytes(path + ".corrupt"), GetParam());
    EXPECT_TRUE(fileBytes(SystemLog::logFilePath()).contains("Could not read preferences file"));

    store.setBoolForKey(true, "fresh");
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(fileBytes(path + ".corrupt"), GetParam());
    EXPECT_TRUE(reopened().boolForKey("fresh"));
}

QByteArray validFile() {
    return *PropertyList::toBinary(QVariantMap{{"LaunchCountKey", 5}, {"name", "some text value"}});
}

// A well-formed file with one value far larger than anything the app stores.
QByteArray oversizedFile() {
    // The value alone is kMaxFileSize bytes, so the encoded file is over the bound.
    return *PropertyList::toBinary(
        QVariantMap{{"huge", QByteArray(UserDefaults::kMaxFileSize, 'x')}});
}

// Cases are plain text, a valid file cut short by 7 bytes, its first 12 bytes, and a valid list
// instead of a dictionary. They also include helper-built files with a NUL in a key or deep
// nesting, and the oversized file.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest,
                         ::testing::Values(QByteArray("not a property list at all"),
                                           validFile().left(validFile().size() - 7),
                                           validFile().left(12),
                                           *PropertyList::toBinary(QVariantList{1, 2}),
                                           plistWithNulInKey(), deeplyNestedPlist(1000),
                                           deeplyNestedPlist(100000), oversizedFile()));

// Another program's values just under the bound leave no room for more: the file is kept
// as it is, so the next start reads it; the new value lives on in memory.
TEST_F(UserDefaultsTest, AWriteLargerThanTheBoundIsRefusedAndTheFileKept) {
    const QString path = suite().filePath();
    const auto foreign = [](qsizetype length) {
        return *PropertyList::toBinary(QVariantMap{{"foreign", QByteArray(length, 'x')}});
    };
    // foreign(0).size() is the file's overhead around an empty value. With overhead h, the data is
    // kMax-20-h bytes and the file about kMax-20. The asserts allow for a longer length field:
    // between kMax-40 and kMax.
    const QByteArray file = foreign(UserDefaults::kMaxFileSize - 20 - foreign(0).size());
    ASSERT_LE(file.size(), UserDefaults::kMaxFileSize);
    ASSERT_GT(file.size(), UserDefaults::kMaxFileSize - 40);
    UserDefaults::resetStandardUserDefaults();
    {
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(file);
    }
    UserDefaults& store = suite();
    ASSERT_TRUE(store.objectForKey("foreign").isValid());
    store.setObjectForKey(QStringLiteral("a value longer than the room that is left"), "new");
    // The merged contents would pass the bound, so saving fails, while the value stays readable in
    // memory.
    EXPECT_FALSE(store.synchronize());
    EXPECT_EQ(store.stringForKey("new"),
              QStringLiteral("a value longer than the room that is left"));
    EXPECT_EQ(fileBytes(path), file);
    EXPECT_TRUE(reopened().objectForKey("foreign").isValid());
    // The file was readable, only too full to add to, so it is not set aside.
    EXPECT_FALSE(QFile::exists(path + ".corrupt"));
}

TEST_F(UserDefaultsTest, ChangesInOneTurnOfTheLoopAreWrittenOnce) {
    UserDefaults& store = suite();
    // Flush any earlier turn first, so the four changes below all fall into one turn.
    RunLoop::main().runPending();
    store.setIntegerForKey(1, "first");
    store.setObjectForKey(QStringLiteral("two"), "second");
    store.removeObjectForKey("first");
    store.setBoolForKey(true, "third");
    EXPECT_FALSE(QFile::exists(store.filePath()));

    runTurnAndWrites();
    const auto written = PropertyList::fromBinary(fileBytes(store.filePath()));
    ASSERT_TRUE(written.has_value());
    // "first" was set and then removed within the turn, so it never reaches the file.
    EXPECT_EQ(*written, QVariant(QVariantMap{{"second", "two"}, {"third", true}}));
}

// Each turn hands its write to a thread of its own; however those threads run, the file
// ends with the last change, never with an older one written after it.
TEST_F(UserDefaultsTest, WritesOnOtherThreadsLandInTheOrderOfTheChanges) {
    UserDefaults& store = suite();
    // Thirty turns each hand a write to its own thread; the file must end with turn 30.
    for (int turn = 1; turn <= 30; ++turn) {
        store.setIntegerForKey(turn, "turn");
        RunLoop::main().runPending();
    }
    ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
    EXPECT_EQ(fileContent(store.filePath()), QVariant(QVariantMap{{"turn", 30}}));
}

// At quit, a write still under way and a change no turn has written both reach the file
// before synchronizeAll returns.
TEST_F(UserDefaultsTest, SynchronizeAllCompletesWritesUnderWayAndPending) {
    UserDefaults& store = suite();
    store.setIntegerForKey(1, "handed over");
    RunLoop::main().runPending();
    store.setIntegerForKey(2, "not yet written");
    // Waits for the write already handed over and writes the change still pending.
    UserDefaults::synchronizeAll();
    EXPECT_EQ(fileContent(store.filePath()),
              QVariant(QVariantMap{{"handed over", 1}, {"not yet written", 2}}));
}

TEST_F(UserDefaultsTest, AWriteQueuedForAForgottenStoreIsHarmless) {
    suite().setIntegerForKey(7, "kept");
    UserDefaults::resetStandardUserDefaults();
    // The queued turn runs after its store was reset; a fresh store still reads 7.
    RunLoop::main().runPending();
    EXPECT_EQ(suite().integerForKey("kept"), 7);
}

TEST(PropertyValueTest, BoolFromText) {
    // "YES", "true", " 1" and "-007" read as true; "0", "NO" and empty text read as false.
    const std::pair<const char*, bool> cases[] = {{"YES", true},  {"true", true}, {" 1", true},
                                                  {"-007", true}, {"0", false},   {"NO", false},
                                                  {"", false}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PropertyValue::toBool(QString::fromUtf8(text)), expected) << text;
    }
}

} // namespace
