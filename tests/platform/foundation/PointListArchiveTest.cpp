/*
 * Checks that writing a vector of points straight through KeyedArray::encodePointsWithCoder gives,
 * byte for byte, the same archive as writing one KeyedPoint object per point. It also checks that
 * the bytes parse as a binary property list and that the general reader returns the same points in
 * the same order. Each parameter is a named list, and PrintTo makes gtest print only that name
 * instead of the points.
 */
#include "PointListArchives.h"
#include "PropertyList.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <limits>
#include <vector>

namespace {

struct PointList {
    const char* name;
    std::vector<QPointF> points;
};

void PrintTo(const PointList& list, std::ostream* out) {
    *out << list.name;
}

QByteArray writtenStraight(const std::vector<QPointF>& points) {
    KeyedArchiver coder;
    KeyedArray::encodePointsWithCoder(points, coder);
    return coder.encodedData();
}

// Every index that is a multiple of 97 (0, 97, 194, …) gives the origin. Elsewhere x cycles
// through 300 values while y = -0.25*i differs for each i, so 20000 entries mix many repeated
// values with unique ones.
std::vector<QPointF> manyPoints() {
    std::vector<QPointF> points;
    for (int i = 0; i < 20000; ++i)
        points.emplace_back(i % 97 == 0 ? QPointF(0, 0) : QPointF(0.5 * (i % 300), -0.25 * i));
    return points;
}

// A list of points written straight from the vector is the very archive a list of point
// objects gives: same texts, same shared values, same references.
class PointListArchiveTest : public ::testing::TestWithParam<PointList> {};

TEST_P(PointListArchiveTest, IsTheArchiveOfThePointObjectsAndReadsBack) {
    const std::vector<QPointF>& points = GetParam().points;
    const QByteArray bytes = writtenStraight(points);
    // Straight writer and per-object writer must agree exactly, shared values and references
    // included.
    EXPECT_EQ(bytes, archiveOfPointObjects(points));
    EXPECT_TRUE(PropertyList::fromBinary(bytes).has_value());
    EXPECT_EQ(generalRead(bytes), points);
}

// Largest finite double, used with its negation to test the extremes of the range.
constexpr double kLargest = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Lists, PointListArchiveTest,
    ::testing::Values(
        PointList{"empty", {}}, PointList{"one", {{12.5, 3}}},
        PointList{"strokes", {{1, 2}, {3, 4}, {3, 4}, {3, 4}, {0, 0}, {5, 6}, {0, 0}}},
        PointList{"negative_and_fractional", {{-3.25, 0.1}, {1e-7, -0.30000000000000004}}},
        PointList{"large", {{kLargest, -kLargest}, {1e300, 4.9e-324}, {123456789.125, -1e16}}},
        PointList{"repeated_apart", {{7, 8}, {0, 0}, {9, 1}, {7, 8}, {0, 0}, {7, 8}}},
        PointList{"wide_references", manyPoints()}));

} // namespace
