/*
 * Feeds the binary property-list reader input built to cost too much or to loop. This covers
 * nesting past kMaxDepth, shared containers whose expansion doubles at each level, and a container
 * that holds itself. Each must be refused with an error naming the cause, while shared scalars and
 * small shared containers are still read. Dates round-trip across a wide span of years and are
 * read exactly from hand-built files, and a date too far out for any calendar is refused.
 */
#include "PlistBuilder.h"
#include "PropertyList.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimeZone>

namespace {

// A depth and whether the reader should accept it.
struct NestingCase {
    int levels;
    bool readable;
};

class NestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(NestingTest, DeepFilesAreRefusedBeforeParsing) {
    const QByteArray bytes = deeplyNestedPlist(GetParam().levels);
    QString error;
    QElapsedTimer clock;
    clock.start();
    const auto tree = PropertyList::fromBinary(bytes, &error);
    // The one-second bound catches a reader that walks every level before refusing.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(tree.has_value(), GetParam().readable) << error.toStdString();
    if (!GetParam().readable) {
        EXPECT_TRUE(error.contains("nested deeper than")) << error.toStdString();
    }
}

// kMaxDepth itself is accepted and one more level is not, so the limit is inclusive.
INSTANTIATE_TEST_SUITE_P(Levels, NestingTest,
                         ::testing::Values(NestingCase{PropertyList::kMaxDepth, true},
                                           NestingCase{PropertyList::kMaxDepth + 1, false},
                                           NestingCase{1000, false}, NestingCase{100000, false}));

TEST(HostilePlistTest, SharedContainersThatExpandWithoutBoundAreRefused) {
    // 64 arrays each holding the next one twice: 2^64 values once expanded.
    PlistBuilder plist;
    auto inner = plist.add(PlistBuilder::integer(1));
    for (int level = 0; level < 64; ++level) {
        // The file holds only 65 objects, yet each level refers to the one below twice, so the
        // expanded tree doubles 64 times.
        inner = plist.add(PlistBuilder::array({inner, inner}));
    }
    QString error;
    EXPECT_FALSE(PropertyList::fromBinary(plist.finish(inner), &error).has_value());
    EXPECT_TRUE(error.contains("expand")) << error.toStdString();
}

TEST(HostilePlistTest, SharedScalarsAndSmallSharedContainersAreRead) {
    PlistBuilder plist;
    const auto text = plist.add(PlistBuilder::ascii("same"));
    // text is referred to three times and pair twice, which expands to only a handful of values
    // and must still be read.
    const auto pair = plist.add(PlistBuilder::array({text, text}));
    const auto top = plist.add(PlistBuilder::array({pair, pair, text}));
    const auto tree = PropertyList::fromBinary(plist.finish(top));
    ASSERT_TRUE(tree.has_value());
    // Element 1 of the top is the second reference to pair, read just like the first.
    EXPECT_EQ(tree->toList().value(1).toList().value(1).toString(), "same");
}

TEST(HostilePlistTest, AContainerHoldingItselfIsRefused) {
    PlistBuilder plist;
    // reserve takes an object number before its contents exist, so middle can refer to top before
    // top is filled, closing the loop.
    const auto top = plist.reserve();
    const auto middle = plist.add(PlistBuilder::array({top}));
    plist.fill(top, PlistBuilder::array({middle}));
    QString error;
    EXPECT_FALSE(PropertyList::fromBinary(plist.finish(top), &error).has_value());
    EXPECT_TRUE(error.contains("holds itself")) << error.toStdString();
}

// Seconds from 2001-01-01 as a file holds them.
class DateTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DateTest, DatesOfAnyYearRoundTrip) {
    // The inputs carry milliseconds, so the round trip must keep fractions of a second.
    const QDateTime when = QDateTime::fromString(GetParam(), Qt::ISODateWithMs);
    ASSERT_TRUE(when.isValid());
    const auto bytes = PropertyList::toBinary(QVariantList{when});
    ASSERT_TRUE(bytes.has_value());
    const auto back = PropertyList::fromBinary(*bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->toList().value(0).toDateTime(), when);
    // Writing the read value again must give the same bytes.
    EXPECT_EQ(PropertyList::toBinary(*back), bytes);
}

INSTANTIATE_TEST_SUITE_P(Years, DateTest,
                         ::testing::Values("1900-01-01T00:00:00.000Z", "2100-01-01T00:00:00.000Z",
                                           "1931-12-13T20:45:51.500Z", "2000-12-31T23:59:59.250Z",
                                           "2001-01-01T00:00:00.000Z", "2026-12-14T09:38:57.125Z",
                                           "0001-01-01T00:00:00.000Z", "9999-12-31T23:59:59.999Z"));

TEST(HostilePlistTest, DatesWrittenByOthersAreReadExactly) {
    // 1900-01-01 and 2100-01-01, as seconds from 2001-01-01.
    const double seconds[] = {-3187296000.0, 3124137600.0};
    PlistBuilder plist;
    const auto early = plist.add(PlistBuilder::date(seconds[0]));
    const auto late = plist.add(PlistBuilder::date(seconds[1]));
    const QByteArray file = plist.finish(plist.add(PlistBuilder::array({early, late})));
    const auto tree = PropertyList::fromBinary(file);
    ASSERT_TRUE(tree.has_value());
    const QVariantList dates = tree->toList();
    EXPECT_EQ(dates.value(0).toDateTime(), QDateTime(QDate(1900, 1, 1), {}, QTimeZone::utc()));
    EXPECT_EQ(dates.value(1).toDateTime(), QDateTime(QDate(2100, 1, 1), {}, QTimeZone::utc()));
    const QByteArray written = *PropertyList::toBinary(*tree);
    // The rewritten file contains the same encoded dates, so dates from another writer are written
    // back bit for bit.
    EXPECT_TRUE(written.contains(PlistBuilder::date(seconds[0])));
    EXPECT_TRUE(written.contains(PlistBuilder::date(seconds[1])));
}

TEST(HostilePlistTest, DatesBeyondAnyCalendarAreRefused) {
    PlistBuilder plist;
    // 1e300 seconds is far beyond any representable date, so the read fails instead of returning a
    // wrong one.
    const QByteArray file = plist.finish(plist.add(PlistBuilder::date(1e300)));
    EXPECT_FALSE(PropertyList::fromBinary(file).has_value());
}

} // namespace
