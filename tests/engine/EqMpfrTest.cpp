/*
 * Tests ReadDecimal against mpfr_strtofr as the reference: for each text both must give the same
 * value, the same sign and the same end position. Edge texts are read at several precisions and
 * random decimals at 256 bits. A span variant must also stop at the length it is given.
 */
#include "EqMpfr.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

namespace {

// Reads the text both ways at the given precision: same bits, same sign, same stop.
void ExpectReadsLikeMpfr(const std::string& text, mpfr_prec_t precision) {
    mpfr_t expected;
    mpfr_t actual;
    mpfr_init2(expected, precision);
    mpfr_init2(actual, precision);
    char* expectedEnd = nullptr;
    char* actualEnd = nullptr;
    mpfr_strtofr(expected, text.c_str(), &expectedEnd, 10, MPFR_RNDN);
    ReadDecimal(actual, text.c_str(), &actualEnd);
    // The end pointers are compared as offsets, so a reader that stops one character early or late
    // fails even when the value matches.
    EXPECT_EQ(actualEnd - text.c_str(), expectedEnd - text.c_str()) << text;
    // NaN never compares equal, so two NaN results count as agreement.
    EXPECT_TRUE(mpfr_equal_p(actual, expected) != 0 ||
                (mpfr_nan_p(actual) != 0 && mpfr_nan_p(expected) != 0))
        << text << " at " << precision << " bits";
    // Checked on its own because mpfr_equal_p treats -0 and +0 as equal.
    EXPECT_EQ(mpfr_signbit(actual), mpfr_signbit(expected)) << text;
    mpfr_clear(expected);
    mpfr_clear(actual);
}

// The texts cover signed zeros, lone dots and signs, exponents in both cases, MPFR's "@" exponent,
// a hex prefix, integers around the 64-bit limit, decimals with no exact binary form and trailing
// junk. Each is read at five precisions down to 2 bits, where rounding differs most.
TEST(EqMpfrTest, ReadDecimalAgreesWithMpfrOnEdgeTexts) {
    for (const char* text : {"0",
                             "-0",
                             "+0",
                             "0.",
                             ".5",
                             "5.",
                             ".",
                             "-",
                             "",
                             " 12",
                             "1.2.3",
                             "1..2",
                             "7e3",
                             "7.e3",
                             "7E-2",
                             "2@1",
                             "0x10",
                             "12pi",
                             "9999999999999999999",
                             "18446744073709551615",
                             "18446744073709551616",
                             "0.1",
                             "0.3",
                             "-0.7",
                             "1.0000000000000000001",
                             "000000000000000000001",
                             "123456789.123456789",
                             "0.0000000000000000001",
                             "inf",
                             "1,5",
                             "3.75+2"}) {
        for (mpfr_prec_t precision : {256, 64, 63, 53, 2}) {
            ExpectReadsLikeMpfr(text, precision);
        }
    }
}

// The general reader sees only the given span; the plain one stops on its own.
TEST(EqMpfrTest, ReadDecimalWithASpanReadsWithinIt) {
    // In "7e35" with length 3 only "7e3" is read, giving 7000. "." reads as zero with no
    // characters used, so the end stays at the start.
    for (const auto& [text, length, expected, used] :
         {std::tuple<const char*, std::size_t, double, long>{"7e3+1", 3, 7000.0, 3},
          {"7e35", 3, 7000.0, 3},
          {"1.2.3", 3, 1.2, 3},
          {"12.5+3", 4, 12.5, 4},
          {".", 1, 0.0, 0}}) {
        mpfr_t value;
        mpfr_init2(value, 256);
        char* end = nullptr;
        ReadDecimal(value, text, &end, length);
        EXPECT_EQ(mpfr_get_d(value, MPFR_RNDN), expected) << text;
        EXPECT_EQ(end - text, used) << text;
        mpfr_clear(value);
    }
}

TEST(EqMpfrTest, ReadDecimalAgreesWithMpfrOnRandomDecimals) {
    // The seed is fixed so a failure repeats. Each text has 1 to 21 digits and a minus on every
    // fifth round. A dot goes before digit dotAt, or nowhere when dotAt is -1 or equals count.
    std::mt19937 rng(19);
    std::uniform_int_distribution<int> digitCount(1, 21);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int round = 0; round < 50000; ++round) {
        const int count = digitCount(rng);
        std::string text = round % 5 == 0 ? "-" : "";
        const int dotAt = std::uniform_int_distribution<int>(-1, count)(rng);
        for (int i = 0; i < count; ++i) {
            if (i == dotAt) {
                text += '.';
            }
            text += static_cast<char>('0' + digit(rng));
        }
        // Every seventh text ends in a multiplication sign, a multi-byte character, so the stop
        // position is also tested on non-ASCII junk.
        ExpectReadsLikeMpfr(text + (round % 7 == 0 ? "×" : ""), 256);
        // Stops at the first failure so one bad reader does not log thousands of failures.
        if (HasFailure()) {
            return;
        }
    }
}

} // namespace
