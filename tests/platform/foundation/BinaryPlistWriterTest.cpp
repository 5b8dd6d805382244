/*
 * Round-trips values through the binary property-list writer and reader, at sizes where the
 * encoding changes. It checks two writer rules: equal values are stored once and referenced, and a
 * Latin-1 byte string gives the same object as the QString made from it. It also checks that
 * toBinary returns nothing for a value with no property-list form or one nested past kMaxDepth.
 */
#include <BinaryPlistWriter.h>
#include <PlistUid.h>
#include <PropertyList.h>

#include <QDateTime>
#include <QSize>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// Values 0, 1000, … 19000.
QVariantList numbers(int count) {
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(i * 1000);
    return list;
}

// Twenty keys, key 0 to key 19, each mapped to a run of i copies of é, so the values run from the
// empty string to 19 non-ASCII characters.
QVariantMap keyed(int count) {
    QVariantMap map;
    for (int i = 0; i < count; ++i)
        map.insert(QStringLiteral("key %1").arg(i), QString(i, QChar(u'é')));
    return map;
}

// Each kind of value, at the sizes where its encoding changes, written and read back.
class WrittenValueTest : public ::testing::TestWithParam<QVariant> {};

// Wraps the value in a one-key dictionary, writes it, reads it back and compares the value under
// that key.
TEST_P(WrittenValueTest, ReadsBackEqual) {
    const QVariantMap root{{QStringLiteral("value"), GetParam()}};
    const std::optional<QByteArray> bytes = PropertyList::toBinary(root);
    ASSERT_TRUE(bytes.has_value());
    const std::optional<QVariant> back = PropertyList::fromBinary(*bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->toMap().value(QStringLiteral("value")), GetParam());
}

// The integers include 255 and 256, 65536, 2^32, −1 and both 64-bit extremes; there are also empty
// and non-empty strings and data, and UIDs both small and above 65535. The last value is an array
// holding a dictionary holding an empty array, so nested empty containers must survive too.
INSTANTIATE_TEST_SUITE_P(
    Values, WrittenValueTest,
    ::testing::Values(QVariant(true), QVariant(false), QVariant(0), QVariant(255), QVariant(256),
                      QVariant(65536), QVariant(qint64(4294967296LL)), QVariant(-1),
                      QVariant(std::numeric_limits<qint64>::min()),
                      QVariant(std::numeric_limits<qint64>::max()), QVariant(2.0), QVariant(0.1),
                      QVariant(2.5F), QVariant(QString()),
                      QVariant(QStringLiteral("fifteen chars!!")),
                      QVariant(QStringLiteral("h\u00e9llo \u2713 \U0001F600")),
                      QVariant(QByteArray()), QVariant(QByteArray(40, '\x7f')),
                      QVariant(QDateTime(QDate(2100, 1, 1), QTime(12, 0), QTimeZone::utc())),
                      QVariant::fromValue(PlistUid{3}), QVariant::fromValue(PlistUid{70000}),
                      QVariant(numbers(20)), QVariant(keyed(20)),
                      QVariant(QVariantList{QVariantMap{{QStringLiteral("a"), QVariantList{}}}})));

TEST(BinaryPlistWriterTest, EqualValuesAreWrittenOnce) {
    QVariantList many;
    for (int i = 0; i < 1000; ++i)
        many.append(QStringLiteral("{10.5, 20.25}"));
    const std::optional<QByteArray> bytes = PropertyList::toBinary(many);
    ASSERT_TRUE(bytes.has_value());
    // Each copy is 13 characters, so writing every copy would take well over 13000 bytes; staying
    // under 2200 shows a single string plus references.
    EXPECT_LT(bytes->size(), 2200); // one string, a thousand two-byte references
}

// Latin-1 bytes are the same string object as the QString of them: ASCII in one byte
// each, anything else (and NUL, which a reader would take as the end) in UTF-16.
TEST(BinaryPlistWriterTest, Latin1TextIsTheStringOfIt) {
    for (const std::string_view text : {std::string_view("{12.5, 3}"),
                                        std::string_view("caf\xe9 \xb0"),
                                        std::string_view("a\0b", 3)}) {
        // A fresh writer per text, so object numbers from one case do not carry into the next.
        BinaryPlistWriter writer(PropertyList::kMaxDepth);
        // The length comes from the string_view, so the NUL case stays three bytes long.
        const QString string = QString::fromLatin1(text.data(), qsizetype(text.size()));
        const std::uint64_t object = writer.addLatin1(text);
        EXPECT_EQ(writer.add(string), object) << text;
        // The object is placed in an array and finished as the root so that the reader can return
        // it as text.
        const std::optional<QVariant> back =
            PropertyList::fromBinary(writer.finish(writer.addArray(std::vector{object})));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->toList().value(0).toString(), string) << text;
    }
}

TEST(BinaryPlistWriterTest, ValuesWithoutAPropertyListFormAreRefused) {
    // QSize has no property-list form, so the whole write fails rather than dropping the element.
    EXPECT_FALSE(PropertyList::toBinary(QVariantList{QVariant::fromValue(QSize(1, 2))}));
    QVariant deep = QVariantList{};
    // Wraps the empty list kMaxDepth + 1 times, one level past the limit.
    for (int i = 0; i <= PropertyList::kMaxDepth; ++i)
        deep = QVariantList{deep};
    EXPECT_FALSE(PropertyList::toBinary(deep));
}

} // namespace
