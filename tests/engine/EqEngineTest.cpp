/*
 * Tests the engine's shared helpers: constant-name lookup, the precomputed MPFR constants, the
 * global separator settings, and the string helpers ReplaceAll and TrimChars. The separator test
 * changes global state and puts back the comma-and-dot format at its end, so the tests that follow
 * see the usual format.
 */
#include "EqEngine.h"
#include "EqDigit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lookup is exact and case-sensitive: "PI", "rand" and "pi " are all rejected. Only a known name
// yields a non-null value.
TEST(EqEngineTest, ConstantNamesAreExact) {
    for (const char* name : {"π", "pi", "-π", "-pi", "Rand"}) {
        EXPECT_TRUE(IsConstantName(name)) << name;
        EXPECT_NE(ConstantValue(name), nullptr) << name;
    }
    for (const char* other : {"", "PI", "Pi", "rand", "pi ", "e", "2"}) {
        EXPECT_FALSE(IsConstantName(other)) << other;
        EXPECT_EQ(ConstantValue(other), nullptr) << other;
    }
}

// Each constant must equal, bit for bit, the value MPFR computes with round-to-nearest, not merely
// be close to it; e is rebuilt here as exp(1).
TEST(EqEngineTest, ConstantsAreCorrectlyRoundedAtWorkingPrecision) {
    MpfrValue expected = NewMpfrValue();
    mpfr_set_ui(expected.get(), 1, MPFR_RNDN);
    mpfr_exp(expected.get(), expected.get(), MPFR_RNDN);
    EXPECT_EQ(mpfr_get_prec(EulerNumber()), 256);
    EXPECT_TRUE(mpfr_equal_p(EulerNumber(), expected.get()));

    mpfr_const_pi(expected.get(), MPFR_RNDN);
    mpfr_div_ui(expected.get(), expected.get(), 180, MPFR_RNDN);
    EXPECT_TRUE(mpfr_equal_p(RadiansPerDegree(), expected.get()));

    mpfr_const_pi(expected.get(), MPFR_RNDN);
    mpfr_ui_div(expected.get(), 180, expected.get(), MPFR_RNDN);
    EXPECT_TRUE(mpfr_equal_p(DegreesPerRadian(), expected.get()));

    MpfrValue minusPi = ConstantValue("-π");
    mpfr_const_pi(expected.get(), MPFR_RNDN);
    mpfr_neg(expected.get(), expected.get(), MPFR_RNDN);
    EXPECT_TRUE(mpfr_equal_p(minusPi.get(), expected.get()));
}

// With the flag false and empty strings, the separators come from the output locale, which gives a
// comma and a dot here. AddSeparator stays false until SetAddSeparator sets it.
TEST(EqEngineTest, UnsetSeparatorsComeFromTheOutputLocale) {
    SetSeparators(false, "", "");
    EXPECT_EQ(GroupingSeparator(), ",");
    EXPECT_EQ(DecimalSeparator(), ".");
    EXPECT_FALSE(AddSeparator());
    SetAddSeparator(true);
    EXPECT_TRUE(AddSeparator());
    // Restores the format the other tests expect.
    SetSeparators(true, ",", ".");
}

struct ReplaceCase {
    const char* text;
    const char* from;
    const char* to;
    const char* result;
};

// In "aXa", replacing "a" with "aa" gives "aaXaa", so scanning resumes after each inserted text
// instead of expanding forever. An empty pattern leaves the text unchanged.
TEST(EqEngineTest, ReplaceAllNeverRescansInsertedText) {
    const ReplaceCase cases[] = {
        {"1,234,567", ",", "", "1234567"},
        {"aXa", "a", "aa", "aaXaa"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        {"1 2 3", " ", "\u00a0", "1\u00a02\u00a03"},
    };
    for (const ReplaceCase& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(EqEngineTest, TrimCharsRemovesFromBothEnds) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"=", ""}, {" = =  ", ""}, {"1 + 2 = ", "1 + 2"}, {"= 3 =", "3"}, {"4", "4"},
    };
    for (const auto& [text, result] : cases) {
        std::string trimmed = text;
        // TrimChars returns a reference to the string it trimmed in place, not to a copy.
        EXPECT_EQ(&TrimChars(trimmed, "= "), &trimmed);
        EXPECT_EQ(trimmed, result) << '"' << text << '"';
    }
}

} // namespace
