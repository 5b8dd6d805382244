/*
 * Tests EqParser's binary Save and Load. It covers the size of an empty archive and round trips of
 * parsers with and without errors. It also checks how Load handles names, tokens and number blobs
 * it cannot use, and how a truncated or impossible archive fails. EqStateWriter builds archives by
 * hand for cases Save does not produce.
 */
#include "EqDigit.h"
#include "EqParser.h"
#include "EqStateWriter.h"

#include <cereal/details/helpers.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Serialises the number parsed from text, giving a valid number blob to embed in a handmade
// archive.
std::vector<char> BlobOf(const std::string& text) {
    EqDigit number(text);
    return number.Save();
}

// The exact byte count pins the archive layout, so any change to what Save writes fails here
// first.
TEST(EqParserArchiveTest, EmptyParserSavesAsThirtyThreeZeroBytes) {
    EqParser parser;
    EXPECT_EQ(parser.Save(), std::vector<char>(33, '\0'));
}

TEST(EqParserArchiveTest, LoadRestoresTokensStacksAndError) {
    for (const char* text : {"2+sin(30", "1/0", "(1+2", "2+"}) {
        SCOPED_TRACE(text);
        EqParser original(text);
        const std::vector<char> saved = original.Save();

        // The target already holds other tokens, showing that Load replaces them instead of
        // appending.
        EqParser restored("7*8");
        restored.Load(saved);
        EXPECT_EQ(restored.Save(), saved);
        EXPECT_EQ(restored.ToString(), original.ToString());
        EXPECT_EQ(restored.ErrorMessage(), original.ErrorMessage());
        ASSERT_EQ(restored.HasResult(), original.HasResult());
        if (restored.HasResult()) {
            EXPECT_EQ(restored.Result()->ToString(20), original.Result()->ToString(20));
        }
        // Both parsers must also agree after a new evaluation, so the restored stacks lead to the
        // same outcome.
        ASSERT_EQ(restored.Evaluate(), original.Evaluate());
        EXPECT_EQ(restored.ToString(), original.ToString());
    }
}

// A result shown as "Undefined" comes back as 0, while the error text "Undefined" is kept.
TEST(EqParserArchiveTest, UndefinedResultIsStoredAsZero) {
    EqParser parser("1/0");
    ASSERT_EQ(parser.Result()->ToString(20), "Undefined");
    EqParser restored;
    restored.Load(parser.Save());
    EXPECT_EQ(restored.ErrorText(), "Undefined");
    EXPECT_EQ(restored.Result()->ToString(20), "0.0");
}

TEST(EqParserArchiveTest, UnknownNamesAndEmptyTokensAreSkipped) {
    EqStateWriter writer;
    writer.WriteString("");
    writer.WriteCount(2);
    writer.WriteString("nosuch");
    writer.WriteString("+");
    writer.WriteCount(1);
    writer.WriteBytes(std::vector<char>(71, '\1')); // wrong length: the number "0"
    writer.WriteCount(4);
    // Four tokens: one naming no row, a number, "+", and one with neither flag set. Only the
    // number and "+" survive, leaving two tokens.
    for (const auto& [hasOperator, hasDigit, name, blob] :
         {std::tuple{true, false, "nosuch", std::vector<char>{}},
          std::tuple{false, true, "", BlobOf("5")},
          std::tuple{true, false, "+", std::vector<char>{}},
          std::tuple{false, false, "", std::vector<char>{}}}) {
        writer.WriteBool(hasOperator);
        writer.WriteBool(hasDigit);
        writer.WriteString(name);
        writer.WriteBytes(blob);
    }
    writer.WriteBool(true);

    EqParser parser;
    parser.Load(writer.Bytes());
    EXPECT_EQ(parser.TokenCount(), 2);
    EXPECT_EQ(parser.ToString(), "5 + ");
    ASSERT_TRUE(parser.HasResult());
    EXPECT_EQ(parser.Result()->ToString(20), "0");
}

// Dropping the last byte makes the final read fail. Load prints a message, leaves the parser with
// no tokens, result or error, and rethrows the cereal exception.
TEST(EqParserArchiveTest, FailedLoadClearsTheParserAndPassesTheFailureOn) {
    EqParser original("2+sin(30");
    std::vector<char> saved = original.Save();
    saved.pop_back();

    EqParser parser("1/0");
    CaptureStdout();
    EXPECT_THROW(parser.Load(saved), cereal::Exception);
    EXPECT_EQ(GetCapturedStdout(),
              "Error loading parser state: Failed to read 1 bytes from input stream! Read 0\n");
    EXPECT_EQ(parser.TokenCount(), 0);
    EXPECT_FALSE(parser.HasResult());
    EXPECT_EQ(parser.ErrorMessage(), "");
}

// A length of 2^63 must fail on the read itself rather than on an attempt to reserve that much
// memory.
TEST(EqParserArchiveTest, ImpossibleCountsFailWithoutAllocating) {
    EqStateWriter writer;
    writer.WriteCount(std::uint64_t{1} << 63); // the error text's length
    EqParser parser;
    CaptureStdout();
    EXPECT_THROW(parser.Load(writer.Bytes()), cereal::Exception);
    EXPECT_EQ(GetCapturedStdout(), "Error loading parser state: Failed to read 9223372036854775808 "
                                   "bytes from input stream! Read 0\n");
}

} // namespace
