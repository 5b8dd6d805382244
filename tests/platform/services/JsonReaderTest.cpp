/*
 * Tests JsonReader::dictionaryFromData, which turns bytes into an optional QVariantMap plus an
 * error description. One test checks which QVariant kind each JSON value becomes, and another that
 * deep but moderate nesting is still read. A parameterised suite feeds malformed, wrongly shaped,
 * too deep and out-of-range inputs, and each must give no dictionary and a non-empty reason.
 */
#include "JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps the number 1 in `levels` objects, each under key "a". For example nested(2) gives
// {"a":{"a":1}}, which is 2 * 5 + 1 + 2 = 13 bytes.
QByteArray nested(int levels) {
    return QByteArray("{\"a\":").repeated(levels) + "1" + QByteArray("}").repeated(levels);
}

// Integers become qlonglong, including 9999999999, which does not fit 32 bits. A fraction becomes
// double, and null stays present as a null QVariant. Nested objects and arrays become QVariantMap
// and QVariantList.
TEST(JsonReaderTest, ObjectBecomesDictionaryWithItsKinds) {
    const auto result = JsonReader::dictionaryFromData(
        R"({"n":7,"big":9999999999,"f":7.9,"s":"7","b":true,"z":null,"o":{"p":[1,"x"]}})");
    ASSERT_TRUE(result.dictionary.has_value());
    const QVariantMap& map = *result.dictionary;
    EXPECT_EQ(map.value("n"), QVariant(qlonglong(7)));
    EXPECT_EQ(map.value("big"), QVariant(qlonglong(9999999999LL)));
    EXPECT_EQ(map.value("f"), QVariant(7.9));
    EXPECT_EQ(map.value("s"), QVariant(QString("7")));
    EXPECT_EQ(map.value("b"), QVariant(true));
    EXPECT_TRUE(map.contains("z"));
    EXPECT_TRUE(map.value("z").isNull());
    EXPECT_EQ(map.value("o").toMap().value("p").toList().size(), 2);
    EXPECT_TRUE(result.errorDescription.isEmpty());
}

// 500 levels must be accepted while 10000 in the bad-input suite must be refused, so any depth
// limit lies between them.
TEST(JsonReaderTest, ModerateNestingIsRead) {
    EXPECT_TRUE(JsonReader::dictionaryFromData(nested(500)).dictionary.has_value());
}

struct BadInput {
    const char* name;
    QByteArray bytes;
};

class JsonReaderBadInputTest : public ::testing::TestWithParam<BadInput> {};

// Failure must show in both fields: an empty optional and a non-empty description.
TEST_P(JsonReaderBadInputTest, GivesNoDictionaryAndSaysWhy) {
    const auto result = JsonReader::dictionaryFromData(GetParam().bytes);
    EXPECT_FALSE(result.dictionary.has_value());
    EXPECT_FALSE(result.errorDescription.isEmpty());
}

// Only an object at top level is accepted, so an array or a bare number fails. Text after the
// closing brace fails too, as do a string that is not UTF-8 and 1e400, which lies beyond double's
// range.
INSTANTIATE_TEST_SUITE_P(Cases, JsonReaderBadInputTest,
                         ::testing::Values(BadInput{"Empty", ""}, BadInput{"PlainText", "not json"},
                                           BadInput{"Array", "[1,2]"}, BadInput{"Number", "5"},
                                           BadInput{"Truncated", R"({"a":)"},
                                           BadInput{"TrailingGarbage", R"({"a":1} x)"},
                                           BadInput{"InvalidUtf8", "{\"a\":\"\xff\xfe\"}"},
                                           BadInput{"NestedTenThousandLevels", nested(10000)},
                                           BadInput{"NumberBeyondDouble", R"({"a":1e400})"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
