/*
 * Checks KeyedPointListReader, a reader for keyed-archive point lists, against generalRead on the
 * same bytes. Round-trip cases write each list twice, with archiveOfPointObjects and with libplist
 * from a tree laid out here, and compare coordinate bit patterns. Other-form cases are valid
 * archives that the plain-form reader must decline with nullopt while the general reader still
 * decodes them. Fault cases build binary property lists byte by byte with PlistBuilder, each with
 * one damaged object, and both readers must refuse them. A last test cuts and randomly overwrites
 * bytes, and any list the reader still returns must equal the general reader's.
 */
#include "KeyedPointListReader.h"
#include "KeyedArchiveError.h"
#include "KeyedArchiver.h"
#include "KeyedArray.h"
#include "KeyedPoint.h"
#include "KeyedUnarchiver.h"
#include "PlistBuilder.h"
#include "PlistUid.h"
#include "PointListArchives.h"
#include "PropertyList.h"

#include <gtest/gtest.h>

#include <plist/plist.h>

#include <QtEndian>

#include <bit>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

using Points = std::vector<QPointF>;

// Each coordinate's bits: unlike QPointF's fuzzy ==, this tells -0 from 0 and tiny values apart.
std::vector<std::uint64_t> bits(const Points& points) {
    std::vector<std::uint64_t> out;
    for (const QPointF& point : points) {
        // bit_cast keeps the sign bit, so -0.0 gives 0x8000000000000000 while 0.0 gives 0, and a
        // failing comparison shows exact values.
        out.push_back(std::bit_cast<std::uint64_t>(point.x()));
        out.push_back(std::bit_cast<std::uint64_t>(point.y()));
    }
    return out;
}

// Wrapping the index as PlistUid makes libplistNode write a UID object rather than an integer.
QVariant uid(std::uint64_t index) {
    return QVariant::fromValue(PlistUid{index});
}

// The archive as a tree, as other writers lay it out: the class first, each point text
// stored once and shared. `top` takes the list's references.
QVariant archiveTree(const Points& points, const QVariantMap& pointExtras = {},
                     const std::function<QVariantMap(QVariantList)>& top = {}) {
    // Index 0 is "$null", so reference 0 means nil, and the class record sits at index 1, which is
    // why each value uses uid(1). With two points the layout is $null, class, text, value, text,
    // value, so the references are UIDs 3 and 5.
    QVariantList objects{QStringLiteral("$null")};
    if (!points.empty())
        objects.append(QVariantMap{{"$classname", "NSValue"},
                                   {"$classes", QVariantList{"NSValue", "NSObject"}}});
    QVariantList references;
    for (const QPointF& point : points) {
        objects.append(KeyedPoint::pointText(point));
        QVariantMap value{
            {"NS.special", 1}, {"NS.pointval", uid(objects.size() - 1)}, {"$class", uid(1)}};
        // QVariantMap::insert with a map replaces keys both share, so an extra "NS.special"
        // overrides the integer 1.
        value.insert(pointExtras);
        objects.append(value);
        references.append(uid(objects.size() - 1));
    }
    return QVariantMap{{"$archiver", "NSKeyedArchiver"},
                       {"$version", 100000},
                       {"$objects", objects},
                       {"$top", top ? top(references) : QVariantMap{{"NS.objects", references}}}};
}

plist_t libplistNode(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap: {
        plist_t dictionary = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            plist_dict_set_item(dictionary, it.key().toUtf8().constData(), libplistNode(*it));
        return dictionary;
    }
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        for (const QVariant& item : value.toList())
            plist_array_append_item(array, libplistNode(item));
        return array;
    }
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    default:
        // PlistUid has no case label of its own, so it is checked here; every other value, such as
        // "$version" or "NS.special", is written as an unsigned integer.
        if (value.metaType() == QMetaType::fromType<PlistUid>())
            return plist_new_uid(value.value<PlistUid>().value);
        return plist_new_uint(value.toULongLong());
    }
}

QByteArray libplistArchive(const Points& points) {
    plist_t root = libplistNode(archiveTree(points));
    char* bytes = nullptr;
    uint32_t length = 0;
    // plist_to_bin allocates the buffer, so it is copied into the QByteArray before std::free
    // releases it.
    plist_to_bin(root, &bytes, &length);
    QByteArray archive(bytes, qsizetype(length));
    std::free(bytes);
    plist_free(root);
    return archive;
}

Points strokes(int count) {
    Points points;
    for (int i = 0; i < count; ++i)
        points.push_back(i % 50 == 49 ? QPointF(0, 0) : QPointF(0.25 * (i % 700), -1e-3 * i));
    return points;
}

struct RoundTripCase {
    const char* name;
    Points points;
};

class KeyedPointListRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(KeyedPointListRoundTripTest, ReadsWhatTheGeneralReaderReads) {
    const Points& points = GetParam().points;
    std::vector<QByteArray> files{archiveOfPointObjects(points)};
    // Only lists under 1000 points get the libplist file, so the Wide case checks only the
    // archiveOfPointObjects bytes.
    if (points.size() < 1000) // libplist's writer takes a second over the wide list
        files.push_back(libplistArchive(points));
    for (const QByteArray& bytes : files) {
        const auto read = KeyedPointListReader::read(bytes);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(bits(*read), bits(points));
        // The general reader must agree on the same bytes, so both readers are held to one result.
        EXPECT_EQ(bits(generalRead(bytes)), bits(points));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, KeyedPointListRoundTripTest,
    ::testing::Values(RoundTripCase{"Empty", {}},
                      RoundTripCase{"StrokeBreaks", {{1, 2}, {1, 2}, {0, 0}, {3, 4}, {0, 0}}},
                      RoundTripCase{"NegativeAndFractional",
                                    {{-3.25, 0.1},
                                     {1e-7, -1e6},
                                     {0.30000000000000004, -0.0},
                                     {-1.5e300, 2.5e-300},
                                     {0, 0}}},
                      // Over 65 536 objects: references and offsets take more bytes.
                      RoundTripCase{"Wide", strokes(40000)}),
    [](const auto& info) { return std::string(info.param.name); });

// Forms the general reader takes that the plain-form reader leaves to it.
struct OtherFormCase {
    const char* name;
    QVariant tree;
};

class KeyedPointListOtherFormTest : public ::testing::TestWithParam<OtherFormCase> {};

TEST_P(KeyedPointListOtherFormTest, IsLeftToTheGeneralReader) {
    // The tree goes through the project's own writer, not libplistNode, so a real such as 1.0
    // stays a real.
    const QByteArray bytes = *PropertyList::toBinary(GetParam().tree);
    EXPECT_EQ(KeyedPointListReader::read(bytes), std::nullopt);
    EXPECT_EQ(generalRead(bytes), (Points{{1, 2}, {0, 0}}));
}

QVariant withObjects(const std::function<void(QVariantList&)>& change) {
    // In this two-point tree, $objects[1] is the class record and $objects[2] is the first point's
    // text, which is what the changes below replace.
    QVariantMap tree = archiveTree({{1, 2}, {0, 0}}).toMap();
    QVariantList objects = tree["$objects"].toList();
    change(objects);
    tree["$objects"] = objects;
    return tree;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KeyedPointListOtherFormTest,
    ::testing::Values(
        OtherFormCase{"NumberedKeys", archiveTree({{1, 2}, {0, 0}}, {},
                                                  [](const QVariantList& references) {
                                                      // The top dictionary names each element with its own
                                                      // numbered key instead of holding an "NS.objects"
                                                      // array.
                                                      return QVariantMap{
                                                          {"NS.object.0", references[0]},
                                                          {"NS.object.1", references[1]}};
                                                  })},
        OtherFormCase{"KindAsReal", archiveTree({{1, 2}, {0, 0}}, {{"NS.special", 1.0}})},
        OtherFormCase{"ExtraKey", archiveTree({{1, 2}, {0, 0}}, {{"NS.extra", 7}})},
        OtherFormCase{"Utf16Text", withObjects([](QVariantList& objects) {
                          // The no-break space is outside ASCII, so a binary property list has to
                          // store this text as UTF-16 rather than as an ASCII string. The general
                          // reader is still expected to read (1, 2).
                          objects[2] = QString::fromUtf8("{1, 2}\u00a0");
                      })},
        OtherFormCase{"Subclass", withObjects([](QVariantList& objects) {
                          // The class chain names NSValue only second, after a subclass name.
                          objects[1] = QVariantMap{
                              {"$classname", "NSConcreteValue"},
                              {"$classes", QVariantList{"NSConcreteValue", "NSValue", "NSObject"}}};
                      })},
        OtherFormCase{"UnusedObject",
                      withObjects([](QVariantList& objects) { objects.append("unused"); })}),
    [](const auto& info) { return std::string(info.param.name); });

// A list of the one point (1.5, -2), made object by object, with one fault.
enum class Fault {
    None,
    OffsetOutOfRange,
    ReferenceOutOfRange,
    UidOutOfRange,
    NilElement,
    Cycle,
    ListIsText,
    ElementIsInteger,
    KindIsText,
    TruncatedTrailer,
    CountOverflow,
    DictionaryCountOverflow,
};

QByteArray handMadeArchive(Fault fault) {
    using B = PlistBuilder;
    PlistBuilder plist;
    const auto add = [&plist](const QByteArray& object) { return plist.add(object); };
    const auto text = [&](const char* ascii) { return add(B::ascii(ascii)); };
    // In $objects below, index 1 is the point dictionary, 2 its text and 3 the class record, and
    // the UIDs in this archive count in those indices.
    const auto className = text("NSValue");
    const auto chain = add(B::array({text("NSValue"), text("NSObject")}));
    const auto nsValue =
        add(B::dictionary({text("$classname"), text("$classes")}, {className, chain}));
    const auto point = plist.reserve();
    // For KindIsText, "NS.special" holds the string "1" instead of the integer.
    const auto kind = add(fault == Fault::KindIsText ? B::ascii("1") : B::integer(1));
    // For Cycle, "NS.pointval" refers to the point dictionary itself as an object reference, with
    // no UID between them.
    const auto pointText = fault == Fault::Cycle ? point : add(B::uid(2));
    plist.fill(point, B::dictionary({text("NS.special"), text("NS.pointval"), text("$class")},
                                    {kind, pointText, add(B::uid(3))}));
    const auto objects = add(B::array({text("$null"), point, text("{1.5, -2}"), nsValue}));
    // UID 4 is one past the four entries of $objects, and UID 0 is "$null".
    const std::uint32_t element = fault == Fault::UidOutOfRange ? 4
                                  : fault == Fault::NilElement  ? 0
                                                                : 1;
    // For ElementIsInteger, the list holds a plain integer 1 where a UID is expected.
    const auto reference = add(fault == Fault::ElementIsInteger ? B::integer(1) : B::uid(element));
    QByteArray list = B::array({reference});
    if (fault == Fault::ReferenceOutOfRange)
        list = B::array({reference, 9999});
    if (fault == Fault::ListIsText)
        list = B::ascii("list");
    if (fault == Fault::CountOverflow) // 2^64 - 1 elements
        list = QByteArray("\xaf\x13\xff\xff\xff\xff\xff\xff\xff\xff", 10) + list.mid(1);
    QByteArray top = B::dictionary({text("NS.objects")}, {add(list)});
    if (fault == Fault::DictionaryCountOverflow) // 2^63 keys: twice that many references
        top = QByteArray("\xdf\x13\x80\0\0\0\0\0\0\0", 10) + top.mid(1);
    const auto root =
        add(B::dictionary({text("$archiver"), text("$version"), text("$objects"), text("$top")},
                          {text("NSKeyedArchiver"), add(B::integer(100000)), objects, add(top)}));
    QByteArray bytes = plist.finish(root);
    if (fault == Fault::OffsetOutOfRange) { // the point's offset, past the offset table
        // The trailer's last 8 bytes hold the offset table's start, as finish writes it. Each
        // entry is 4 bytes, so the point's entry is at table + 4 × point, and 0x7fffff00, about
        // 2.1 billion, points far past the file's end.
        const qsizetype table = qFromBigEndian<qint64>(bytes.constData() + bytes.size() - 8);
        bytes.replace(table + 4 * qsizetype(point), 4, QByteArray("\x7f\xff\xff\x00", 4));
    }
    if (fault == Fault::TruncatedTrailer)
        bytes.chop(1);
    return bytes;
}

TEST(KeyedPointListReaderTest, TheHandMadeListIsRead) {
    const QByteArray bytes = handMadeArchive(Fault::None);
    // (1.5, -2) is exact in binary, so the fuzzy QPointF comparison is enough here.
    EXPECT_EQ(KeyedPointListReader::read(bytes), (Points{{1.5, -2}}));
    EXPECT_EQ(generalRead(bytes), (Points{{1.5, -2}}));
}

class KeyedPointListFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(KeyedPointListFaultTest, IsRefusedByBothReaders) {
    const QByteArray bytes = handMadeArchive(GetParam());
    EXPECT_EQ(KeyedPointListReader::read(bytes), std::nullopt);
    // The general reader reports the same faults by throwing KeyedArchiveError instead of
    // returning nothing.
    EXPECT_THROW((void)generalRead(bytes), KeyedArchiveError);
}

std::string faultName(const ::testing::TestParamInfo<Fault>& info) {
    static const char* const names[] = {"None",
                                        "OffsetOutOfRange",
                                        "ReferenceOutOfRange",
                                        "UidOutOfRange",
                                        "NilElement",
                                        "Cycle",
                                        "ListIsText",
                                        "ElementIsInteger",
                                        "KindIsText",
                                        "TruncatedTrailer",
                                        "CountOverflow",
                                        "DictionaryCountOverflow"};
    // The enum value indexes this array, so its order must follow the declaration of Fault,
    // including None at 0.
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Faults, KeyedPointListFaultTest,
                         ::testing::Values(Fault::OffsetOutOfRange, Fault::ReferenceOutOfRange,
                                           Fault::UidOutOfRange, Fault::NilElement, Fault::Cycle,
                                           Fault::ListIsText, Fault::ElementIsInteger,
                                           Fault::KindIsText, Fault::TruncatedTrailer,
                                           Fault::CountOverflow, Fault::DictionaryCountOverflow),
                         faultName);

// Damage anywhere: the reader reads nothing past the bytes (the sanitizer builds watch), and
// whatever it reads the general reader reads the same.
TEST(KeyedPointListReaderTest, NeverReadsWhatTheGeneralReaderWouldNot) {
    const QByteArray good =
        archiveOfPointObjects({{1, 2}, {1, 2}, {-3.5, 4}, {0, 0}, {5, 6}, {0, 0}});
    // Every proper prefix is refused, from the empty one up to one byte short of the whole file.
    for (qsizetype size = 0; size < good.size(); ++size)
        EXPECT_EQ(KeyedPointListReader::read(good.first(size)), std::nullopt) << size;
    // The fixed seed makes the same damage happen on each run, so a failure can be repeated.
    std::mt19937 random(39);
    int read = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray damaged = good;
        // One to three random positions get random bytes, and the same position may be hit twice.
        for (int flips = 1 + int(random() % 3); flips > 0; --flips)
            damaged[qsizetype(random() % std::uint32_t(damaged.size()))] = char(random());
        const auto points = KeyedPointListReader::read(damaged);
        // A refusal is allowed. Only a successful read is held to the general reader's result.
        if (!points)
            continue;
        ++read;
        EXPECT_EQ(bits(generalRead(damaged)), bits(*points));
    }
    EXPECT_GT(read, 0); // some damage leaves a readable list (a changed coordinate)
}

TEST(KeyedPointListReaderTest, TheXmlFormIsLeftToTheGeneralReader) {
    // The same one-point tree is written as XML text. The plain-form reader declines it and the
    // general reader throws.
    plist_t root = libplistNode(archiveTree({{1, 2}}));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    // plist_to_xml allocates the text, so it is copied before being freed.
    const QByteArray bytes(xml, qsizetype(length));
    std::free(xml);
    plist_free(root);
    EXPECT_EQ(KeyedPointListReader::read(bytes), std::nullopt);
    EXPECT_THROW((void)generalRead(bytes), KeyedArchiveError); // as it always was
}

} // namespace
