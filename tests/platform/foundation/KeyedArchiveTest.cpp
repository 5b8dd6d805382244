/*
 * Tests the keyed archiver and unarchiver against the keyed-archive layout. That layout is a top
 * dictionary plus an $objects table whose object 0 is the $null marker, with references held as
 * UIDs and one class entry per class used. LogRecord is a log line, registered by class name in
 * the fixture's constructor so the unarchiver can build it. readLog decodes a top-level array of
 * records and then calls finishDecoding. Further tests cover points stored as text, older numbered
 * keys, shared references, inline scalars, escaped keys, a table of malformed archives that must
 * each throw KeyedArchiveError, nesting limits and random damage.
 */
#include "HandMadePlists.h"
#include "KeyedArchiveError.h"
#include "KeyedArchiver.h"
#include "KeyedArray.h"
#include "KeyedClassRegistry.h"
#include "KeyedPoint.h"
#include "KeyedUnarchiver.h"
#include "PlistBuilder.h"
#include "PlistUid.h"
#include "PropertyList.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <memory>
#include <random>

namespace {

// Wraps an object-table index as a UID, the form references take in the archive.
QVariant uid(std::uint64_t index) {
    return QVariant::fromValue(PlistUid{index});
}

// A class entry: the class name and its list of class names, most specific first.
QVariantMap classDescription(const QString& name, const QStringList& chain) {
    return {{"$classname", name}, {"$classes", QVariant(chain).toList()}};
}

// Writes a keyed archive by hand from an object table and a top dictionary; archiver and version
// can be overridden to build archives the reader must refuse. It dereferences toBinary's result,
// so every input here must be writable.
QByteArray archive(const QVariantList& objects, const QVariantMap& top,
                   const QVariant& archiver = QStringLiteral("NSKeyedArchiver"),
                   const QVariant& version = qint64(100000)) {
    return *PropertyList::toBinary(QVariantMap{
        {"$archiver", archiver}, {"$version", version}, {"$objects", objects}, {"$top", top}});
}

// A log line as the log file stores it.
struct LogRecord final : KeyedCodable {
    LogRecord(std::optional<QString> e, std::optional<QString> r)
        : expression(std::move(e)), result(std::move(r)) {}

    // The first name in the chain is LogEntry, the class name the fixture registers a decoder for.
    QStringList classChain() const override { return {"LogEntry", "NSObject"}; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        // Version is written as a single-precision float, which the layout test finds in the
        // bytes.
        coder.encodeFloatForKey(2.0f, "Version");
        // An empty optional is written as a reference to object 0, as the second record in the
        // layout test shows.
        coder.encodeStringForKey(expression, "Expression");
        coder.encodeStringForKey(result, "Result");
    }
    // Counts each call so shared references can be shown to decode once. Expression and Result are
    // read only when Version is exactly 2.0; any other version yields a record with both empty.
    static std::any decode(KeyedUnarchiver& coder) {
        ++decodeCount;
        auto record = std::make_shared<LogRecord>(std::nullopt, std::nullopt);
        if (coder.decodeFloatForKey("Version") == 2.0f) {
            record->expression = coder.decodeStringForKey("Expression");
            record->result = coder.decodeStringForKey("Result");
        }
        return record;
    }

    std::optional<QString> expression;
    std::optional<QString> result;
    static inline int decodeCount = 0;
};

class KeyedArchiveTest : public ::testing::Test {
protected:
    // Registers in the constructor and resets the count, so each test counts only its own decodes.
    KeyedArchiveTest() {
        KeyedClassRegistry::registerDecoderForClassName("LogEntry", &LogRecord::decode);
        LogRecord::decodeCount = 0;
    }

    // Each element must be a shared LogRecord; any other type throws std::bad_any_cast, which the
    // damage test tolerates. finishDecoding runs last so checks made at the end of decoding also
    // apply.
    static std::vector<std::shared_ptr<LogRecord>> readLog(const QByteArray& bytes) {
        KeyedUnarchiver coder(bytes);
        std::vector<std::shared_ptr<LogRecord>> records;
        for (const std::any& element : coder.decodeArrayOfObjects()) {
            records.push_back(std::any_cast<std::shared_ptr<LogRecord>>(element));
        }
        coder.finishDecoding();
        return records;
    }
};

TEST_F(KeyedArchiveTest, LogRecordsCodedIntoTheTopLevelHaveThePublishedLayout) {
    KeyedArchiver coder;
    KeyedArray({std::make_shared<LogRecord>("1+2", "= 3"),
                std::make_shared<LogRecord>("1/0", std::nullopt)})
        .encodeWithCoder(coder);
    const QByteArray bytes = coder.encodedData();

    const QVariantMap root = PropertyList::fromBinary(bytes)->toMap();
    EXPECT_EQ(root.value("$archiver").toString(), "NSKeyedArchiver");
    EXPECT_EQ(root.value("$version").toLongLong(), 100000);
    // Objects are numbered in the order they are encoded: a record, its strings, then the class
    // entry. So the second record starts at 5.
    EXPECT_EQ(root.value("$top").toMap(),
              (QVariantMap{{"NS.objects", QVariantList{uid(1), uid(5)}}}));
    // The second record's Result is uid(0), the $null marker, and its class is uid(4), the entry
    // already written for the first record.
    const QVariantList expected{
        "$null",
        QVariantMap{
            {"Version", 2.0}, {"Expression", uid(2)}, {"Result", uid(3)}, {"$class", uid(4)}},
        "1+2",
        "= 3",
        classDescription("LogEntry", {"LogEntry", "NSObject"}),
        QVariantMap{
            {"Version", 2.0}, {"Expression", uid(6)}, {"Result", uid(0)}, {"$class", uid(4)}},
        "1/0"};
    EXPECT_EQ(root.value("$objects").toList(), expected);
    EXPECT_TRUE(
        bytes.contains(QByteArray("\x22\x40\x00\x00\x00", 5))); // "Version" as a 4-byte real

    const auto records = readLog(bytes);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->expression, "1+2");
    EXPECT_EQ(records[0]->result, "= 3");
    EXPECT_EQ(records[1]->expression, "1/0");
    EXPECT_FALSE(records[1]->result.has_value());
}

TEST_F(KeyedArchiveTest, PointsAreNSValuesWithTheirText) {
    // 0.1 has no exact binary form, so its text needs 17 significant digits to read back as the
    // same double.
    const std::vector<QPointF> points{{12.5, 3.0}, {0.1, -7}, {0, 0}};
    std::vector<std::shared_ptr<const KeyedCodable>> elements;
    for (const QPointF& p : points) {
        elements.push_back(std::make_shared<KeyedPoint>(p));
    }
    KeyedArchiver coder;
    KeyedArray(elements).encodeWithCoder(coder);
    const QByteArray bytes = coder.encodedData();

    const QVariantList objects =
        PropertyList::fromBinary(bytes)->toMap().value("$objects").toList();
    // Object 1 is the first point's dictionary, with NS.special 1 and a reference to its text at
    // 2, and object 3 is its class entry.
    EXPECT_EQ(objects.value(1),
              (QVariantMap{{"NS.special", 1}, {"NS.pointval", uid(2)}, {"$class", uid(3)}}));
    EXPECT_EQ(objects.value(2).toString(), "{12.5, 3}");
    EXPECT_EQ(objects.value(3).toMap(), classDescription("NSValue", {"NSValue", "NSObject"}));
    // The second point's dictionary at 4 reuses class 3, so its text lands at 5; 12.5 and 3 print
    // in shortest form while 0.1 needs all its digits.
    EXPECT_EQ(objects.value(5).toString(), "{0.10000000000000001, -7}");

    KeyedUnarchiver reader(bytes);
    const auto decoded = reader.decodeArrayOfObjects();
    ASSERT_EQ(decoded.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(std::any_cast<QPointF>(decoded[i]), points[i]);
    }
}

TEST(KeyedPointTest, PointTextIsReadLeniently) {
    EXPECT_EQ(KeyedPoint::parsePointText("{12.5, 3.0}"), QPointF(12.5, 3));
    EXPECT_EQ(KeyedPoint::parsePointText("{1e2,-4}"), QPointF(100, -4));
    // Spaces around the braces are allowed, and 0.10000000000000001 reads as 0.1.
    EXPECT_EQ(KeyedPoint::parsePointText(" {0.1, 0.10000000000000001} "), QPointF(0.1, 0.1));
    // Two numbers inside braces are required; a single number or missing braces give no value.
    EXPECT_FALSE(KeyedPoint::parsePointText("{12.5}").has_value());
    EXPECT_FALSE(KeyedPoint::parsePointText("12.5, 3").has_value());
}

TEST_F(KeyedArchiveTest, ReadsOlderNumberedElementKeys) {
    // The top names its elements NS.object.0 and NS.object.1 instead of an NS.objects list; the
    // first record has no Result and the second no Expression.
    const QByteArray bytes =
        archive({"$null", QVariantMap{{"Version", 2.0}, {"Expression", uid(2)}, {"$class", uid(3)}},
                 "7*6", classDescription("LogEntry", {"LogEntry", "NSObject"}),
                 QVariantMap{{"Version", 2.0}, {"Result", uid(5)}, {"$class", uid(3)}}, "= 42"},
                {{"NS.object.0", uid(1)}, {"NS.object.1", uid(4)}});
    const auto records = readLog(bytes);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->expression, "7*6");
    EXPECT_EQ(records[1]->result, "= 42");
}

TEST_F(KeyedArchiveTest, SharedReferencesDecodeOnceAndShareTheObject) {
    // Both top elements refer to object 1, and both of the record's strings refer to object 2.
    const QByteArray bytes = archive(
        {"$null",
         QVariantMap{
             {"Version", 2.0}, {"Expression", uid(2)}, {"Result", uid(2)}, {"$class", uid(3)}},
         "same", classDescription("LogEntry", {"LogEntry", "NSObject"})},
        {{"NS.objects", QVariantList{uid(1), uid(1)}}});
    const auto records = readLog(bytes);
    ASSERT_EQ(records.size(), 2u);
    // The second reference returns the very object the first one decoded, so decode ran only once.
    EXPECT_EQ(records[0], records[1]);
    EXPECT_EQ(records[0]->result, "same");
    EXPECT_EQ(LogRecord::decodeCount, 1);
}

TEST_F(KeyedArchiveTest, ArrayStoredAsAnObjectUnderAKey) {
    KeyedArchiver coder;
    // An immutable array encoded under a key, rather than as the top level, decodes to an
    // ObjectList.
    const KeyedArray array({std::make_shared<KeyedPoint>(QPointF(1, 2))},
                           ArrayMutability::Immutable);
    coder.encodeObjectForKey(&array, "root");
    KeyedUnarchiver reader(coder.encodedData());
    const auto list = std::any_cast<KeyedUnarchiver::ObjectList>(reader.decodeObjectForKey("root"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(std::any_cast<QPointF>(list[0]), QPointF(1, 2));
}

TEST_F(KeyedArchiveTest, InlineScalarsAndEscapedKeys) {
    struct Scalars final : KeyedCodable {
        QStringList classChain() const override { return {"Scalars", "NSObject"}; }
        void encodeWithCoder(KeyedArchiver& coder) const override {
            coder.encodeInt32ForKey(-5, "EntryType");
            coder.encodeInt64ForKey(1LL << 40, "Big");
            coder.encodeBoolForKey(true, "Flag");
            coder.encodeDoubleForKey(0.1, "Double");
            // A key starting with $ is written with one more $ in front, so it cannot be confused
            // with the archive's own keys; it is read back under the plain name.
            coder.encodeStringForKey(QStringLiteral("dollar"), "$key");
        }
    } scalars;
    KeyedArchiver coder;
    scalars.encodeWithCoder(coder);
    const QByteArray bytes = coder.encodedData();
    EXPECT_TRUE(PropertyList::fromBinary(bytes)->toMap().value("$top").toMap().contains("$$key"));

    KeyedUnarchiver reader(bytes);
    EXPECT_EQ(reader.decodeInt32ForKey("EntryType"), -5);
    EXPECT_EQ(reader.decodeInt64ForKey("Big"), 1LL << 40);
    EXPECT_TRUE(reader.decodeBoolForKey("Flag"));
    EXPECT_EQ(reader.decodeDoubleForKey("Double"), 0.1);
    EXPECT_EQ(reader.decodeStringForKey("$key"), "dollar");
    // A missing key reads as 0 for numbers and as no value for strings, rather than failing.
    EXPECT_EQ(reader.decodeInt32ForKey("Missing"), 0);
    EXPECT_FALSE(reader.decodeStringForKey("Missing").has_value());
    // Big holds 2^40, which does not fit 32 bits, so reading it as int32 throws.
    EXPECT_THROW((void)reader.decodeInt32ForKey("Big"), KeyedArchiveError);
}

struct BadArchive {
    const char* name;
    QByteArray bytes;
};

// Prints the case name instead of its bytes in gtest failure messages.
void PrintTo(const BadArchive& bad, std::ostream* out) {
    *out << bad.name;
}

// Class entries shared by the bad-archive table and the nesting helpers.
const QVariantMap kLogClass = classDescription("LogEntry", {"LogEntry", "NSObject"});
const QVariantMap kArrayClass = classDescription("NSArray", {"NSArray", "NSObject"});

// `levels` arrays, each the only element of the one before.
QByteArray archiveOfNestedArrays(int levels) {
    QVariantList objects{"$null"};
    for (int level = 1; level <= levels; ++level) {
        // Object level holds a reference to level + 1 and the last one is empty; all share the
        // class entry placed after them at levels + 1.
        const QVariantList inner = level < levels ? QVariantList{uid(level + 1)} : QVariantList{};
        objects.append(QVariantMap{{"NS.objects", inner}, {"$class", uid(levels + 1)}});
    }
    objects.append(kArrayClass);
    // The top's single element is object 1, the outermost array.
    return archive(objects, {{"NS.objects", QVariantList{uid(1)}}});
}

// An archive whose object table holds one value nested `levels` deep in itself.
QByteArray archiveWithDeepValue(int levels) {
    // Built with PlistBuilder because toBinary refuses values nested past kMaxDepth, and the bad
    // cases need deeper ones.
    PlistBuilder plist;
    const auto null = plist.add(PlistBuilder::ascii("$null"));
    auto inner = plist.add(PlistBuilder::array({}));
    // Wraps the innermost empty array levels − 1 more times, so the value is levels arrays deep.
    for (int level = 1; level < levels; ++level) {
        inner = plist.add(PlistBuilder::array({inner}));
    }
    const auto objects = plist.add(PlistBuilder::array({null, inner}));
    const std::vector<PlistBuilder::Ref> keys{
        plist.add(PlistBuilder::ascii("$archiver")), plist.add(PlistBuilder::ascii("$version")),
        plist.add(PlistBuilder::ascii("$objects")), plist.add(PlistBuilder::ascii("$top"))};
    // The same top-level keys archive() writes, but with an empty top dictionary.
    const std::vector<PlistBuilder::Ref> values{plist.add(PlistBuilder::ascii("NSKeyedArchiver")),
                                                plist.add(PlistBuilder::integer(100000)), objects,
                                                plist.add(PlistBuilder::dictionary({}, {}))};
    return plist.finish(plist.add(PlistBuilder::dictionary(keys, values)));
}

// good is a readable one-record archive; truncated drops its last 10 bytes. The other cases are
// either built the same way with one part wrong, or are not keyed archives at all.
std::vector<BadArchive> badArchives() {
    const QVariantMap record{{"Version", 2.0}, {"Expression", uid(2)}, {"$class", uid(3)}};
    const QVariantMap top{{"NS.objects", QVariantList{uid(1)}}};
    const QByteArray good = archive({"$null", record, "1+2", kLogClass}, top);
    return {
        {"wrong archiver", archive({"$null", record, "1+2", kLogClass}, top, "NSArchiver")},
        {"wrong version",
         archive({"$null", record, "1+2", kLogClass}, top, "NSKeyedArchiver", qint64(99999))},
        {"element out of range",
         archive({"$null", record, "1+2", kLogClass}, {{"NS.objects", QVariantList{uid(9)}}})},
        {"string out of range",
         archive({"$null",
                  QVariantMap{{"Version", 2.0}, {"Expression", uid(40)}, {"$class", uid(2)}},
                  kLogClass},
                 top)},
        {"class out of range", archive({"$null", QVariantMap{{"$class", uid(7)}}}, top)},
        {"cycle",
         archive({"$null", QVariantMap{{"NS.objects", QVariantList{uid(2)}}, {"$class", uid(3)}},
                  QVariantMap{{"NS.objects", QVariantList{uid(1)}}, {"$class", uid(3)}},
                  kArrayClass},
                 top)},
        {"self reference",
         archive({"$null", QVariantMap{{"NS.objects", QVariantList{uid(1)}}, {"$class", uid(2)}},
                  kArrayClass},
                 top)},
        {"string as class", archive({"$null", QVariantMap{{"$class", uid(2)}}, "LogEntry"}, top)},
        {"string as top", *PropertyList::toBinary(QVariantMap{{"$archiver", "NSKeyedArchiver"},
                                                              {"$version", 100000},
                                                              {"$objects", QVariantList{"$null"}},
                                                              {"$top", "oops"}})},
        {"array as root", *PropertyList::toBinary(QVariantList{1, 2})},
        {"element not a reference", archive({"$null"}, {{"NS.objects", QVariantList{"text"}}})},
        {"dictionary where a string belongs",
         archive({"$null",
                  QVariantMap{{"Version", 2.0}, {"Expression", uid(1)}, {"$class", uid(2)}},
                  kLogClass},
                 top)},
        {"text where a number belongs",
         archive({"$null", QVariantMap{{"Version", "2"}, {"$class", uid(2)}}, kLogClass}, top)},
        {"unknown class", archive({"$null", QVariantMap{{"$class", uid(2)}},
                                   classDescription("Mystery", {"Mystery"})},
                                  top)},
        {"class with no name", archive({"$null", QVariantMap{{"$class", uid(2)}},
                                        QVariantMap{{"$classes", QVariantList{}}}},
                                       top)},
        {"malformed point",
         archive({"$null",
                  QVariantMap{{"NS.special", 1}, {"NS.pointval", uid(2)}, {"$class", uid(3)}},
                  "{x}", classDescription("NSValue", {"NSValue", "NSObject"})},
                 top)},
        {"truncated", good.left(good.size() - 10)},
        {"random bytes",
         QByteArray("bplist00\x01\x02\x03\xff\xfe garbage that is not a plist at all", 48)},
        {"empty", QByteArray()},
        {"NUL in a key", plistWithNulInKey()},
        {"objects nested 1001 deep", archiveOfNestedArrays(1001)},
        {"objects nested 100000 deep", archiveOfNestedArrays(100000)},
        {"value nested 1000 deep", archiveWithDeepValue(1000)},
        {"value nested 100000 deep", archiveWithDeepValue(100000)},
    };
}

// Also derives from the fixture, so LogEntry is registered and a refusal comes from the archive,
// not from an unknown class.
class MalformedArchiveTest : public KeyedArchiveTest,
                             public ::testing::WithParamInterface<BadArchive> {};

// Only a KeyedArchiveError with a non-empty message passes; any other exception escapes to gtest
// and fails the case too.
TEST_P(MalformedArchiveTest, FailsWithAnErrorToLog) {
    try {
        (void)readLog(GetParam().bytes);
        FAIL() << "decoded without complaint";
    } catch (const KeyedArchiveError& error) {
        EXPECT_STRNE(error.what(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Archives, MalformedArchiveTest, ::testing::ValuesIn(badArchives()));

// 1000 nested arrays are read while 1001 are refused. For the value, the root dictionary and the
// $objects array sit above it, so kMaxDepth − 2 keeps the file at the depth limit.
TEST_F(KeyedArchiveTest, NestingWithinTheLimitsIsRead) {
    KeyedUnarchiver objects(archiveOfNestedArrays(1000));
    EXPECT_EQ(objects.decodeArrayOfObjects().size(), 1U);
    objects.finishDecoding();
    KeyedUnarchiver value(archiveWithDeepValue(PropertyList::kMaxDepth - 2));
    // The deep value is in the table, but the top lists no elements, so the decoded list is empty.
    EXPECT_TRUE(value.decodeArrayOfObjects().empty());
}

TEST_F(KeyedArchiveTest, DamagedBytesNeverCrash) {
    KeyedArchiver coder;
    KeyedArray(
        {std::make_shared<LogRecord>("1+2", "= 3"), std::make_shared<LogRecord>("4", std::nullopt)})
        .encodeWithCoder(coder);
    const QByteArray good = coder.encodedData();
    // A fixed seed, so a failing round repeats on every run.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = good;
        // One to four bytes overwritten at random positions in each round.
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i) {
            damaged[qsizetype(random() % std::uint32_t(damaged.size()))] = char(random());
        }
        try {
            (void)readLog(damaged);
        } catch (const KeyedArchiveError&) {
        } catch (const std::bad_any_cast&) {
            // A well-formed archive of another shape: the caller's check, not a crash.
        }
    }
    for (int round = 0; round < 200; ++round) {
        // Noise of 0 to 199 bytes, every other round prefixed with the bplist00 header so parsing
        // goes past the header check.
        QByteArray noise(qsizetype(random() % 200), Qt::Uninitialized);
        for (auto& byte : noise) {
            byte = char(random());
        }
        EXPECT_THROW((void)readLog(round % 2 ? "bplist00" + noise : noise), KeyedArchiveError);
    }
}

} // namespace
