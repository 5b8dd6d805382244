/*
 * Checks how an EqDigit keeps typed text and a value. Text is kept as typed until Value parses it;
 * after that, ToString shows the formatted value, except that constant names such as π stay. The
 * tests also cover Rand, construction from a null pointer, copies, moves and assignment, SetText
 * and Clear, and the reading constructor that reports where the number ended. ParseText is checked
 * on malformed, grouped, huge and tiny input. The separator test changes shared separator state
 * and restores "," and "." at its end.
 */
#include "EqDigit.h"
#include "EqEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>

namespace {

std::string Shown(mpfr_srcptr value) {
    return EqDigit::FormatNumberString(value, 20);
}

TEST(EqDigitTest, LazyNumberShowsTypedTextUntilItsValueIsUsed) {
    EqDigit typed("12.50");
    EXPECT_FALSE(typed.HasValue());
    EXPECT_EQ(typed.ToString(20), "12.50");

    // Value parses the text, so the trailing zero of 12.50 is gone once the value is shown.
    EXPECT_EQ(Shown(typed.Value()), "12.5");
    EXPECT_EQ(typed.ToString(20), "12.5");

    EqDigit zero("0");
    EXPECT_EQ(zero.ToString(20), "0");
    (void)zero.Value();
    // Zero formats as 0.0 once it has a value, though its typed text was 0.
    EXPECT_EQ(zero.ToString(20), "0.0");
}

TEST(EqDigitTest, CachedTextIsKeptWhateverTheDigitCount) {
    EqDigit third(NewMpfrValue());
    mpfr_set_ui(third.Value(), 1, MPFR_RNDN);
    mpfr_div_ui(third.Value(), third.Value(), 3, MPFR_RNDN);
    EXPECT_EQ(third.ToString(20), "0.33333333333333333333");
    // Text formatted at 20 digits is cached, so a later call asking for 5 digits returns it
    // unchanged.
    EXPECT_EQ(third.ToString(5), "0.33333333333333333333");
}

TEST(EqDigitTest, ConstantKeepsItsNameAfterItsValueIsUsed) {
    EqDigit pi("π");
    EXPECT_TRUE(pi.IsConstant());
    EXPECT_EQ(pi.ToString(20), "π");
    EXPECT_EQ(Shown(pi.Value()), "3.1415926535897932385");
    EXPECT_EQ(pi.ToString(20), "π");

    EqDigit minusPi("-pi");
    // Lower-case pi with a leading minus is read as the negated constant.
    EXPECT_EQ(Shown(minusPi.Value()), "-3.1415926535897932385");
}

TEST(EqDigitTest, RandKeepsItsDrawAndANewRandDrawsAgain) {
    EqDigit first("Rand");
    MpfrValue kept = CopyMpfrValue(first.Value());
    EXPECT_TRUE(mpfr_equal_p(first.Value(), kept.get()));
    // The draw lies in [0, 1).
    EXPECT_GE(mpfr_cmp_ui(kept.get(), 0), 0);
    EXPECT_LT(mpfr_cmp_ui(kept.get(), 1), 0);

    EqDigit second("Rand");
    // Each Rand draws its own value; this check can only fail if two draws happen to be equal.
    EXPECT_FALSE(mpfr_equal_p(second.Value(), kept.get()));
}

TEST(EqDigitTest, NullPointerGivesLazyZero) {
    EqDigit fromNull(static_cast<const EqDigit*>(nullptr));
    EXPECT_FALSE(fromNull.HasValue());
    // The text is 0 with no value, and Value then gives zero.
    EXPECT_EQ(fromNull.ToString(20), "0");
    EXPECT_TRUE(mpfr_zero_p(fromNull.Value()));
}

TEST(EqDigitTest, CopiesOwnTheirValues) {
    EqDigit original("7");
    (void)original.Value();
    EqDigit copy(&original);
    // Changing original after the copy leaves the copy at 7, so the copy has its own value.
    mpfr_set_ui(original.Value(), 8, MPFR_RNDN);
    EXPECT_EQ(mpfr_cmp_ui(copy.Value(), 7), 0);

    EqDigit moved(std::move(copy));
    EXPECT_EQ(mpfr_cmp_ui(moved.Value(), 7), 0);
}

TEST(EqDigitTest, AssigningALazyNumberLeavesItLazy) {
    EqDigit target("5");
    (void)target.Value();
    EqDigit lazy("1.50");
    // Assignment copies the lazy state, so target loses the value it had and shows 1.50.
    target = lazy;
    EXPECT_FALSE(target.HasValue());
    EXPECT_EQ(target.ToString(20), "1.50");

    EqDigit pi("π");
    (void)pi.Value();
    target = pi;
    EXPECT_TRUE(target.HasValue());
    EXPECT_TRUE(target.IsConstant());
    EXPECT_EQ(target.ToString(20), "π");
}

TEST(EqDigitTest, SetTextAndClearDropTheValue) {
    EqDigit number("3");
    (void)number.Value();
    // SetText drops the value and reads the name again; plain pi is also a constant.
    number.SetText("pi");
    EXPECT_FALSE(number.HasValue());
    EXPECT_TRUE(number.IsConstant());

    number.Clear();
    EXPECT_FALSE(number.IsConstant());
    // Clear leaves empty text and no constant, and Value then gives zero.
    EXPECT_EQ(number.ToString(20), "");
    EXPECT_TRUE(mpfr_zero_p(number.Value()));
}

struct ReadCase {
    const char* text;
    long used; // bytes the reading constructor takes
    const char* shown;
};

// The tokenizer reads numbers in place; nothing is read past the number.
TEST(EqDigitTest, ReadingConstructorStopsAfterTheNumber) {
    const ReadCase cases[] = {
        {"1.5e-3+2", 6, "0.0015"}, {"12abc", 2, "12"}, {"abc", 0, "0.0"},   {".", 0, "0.0"},
        {"-", 0, "0.0"},           {"e", 0, "0.0"},    {"1e", 1, "1"},      {"", 0, "0.0"},
        {"\xff\xfe", 0, "0.0"},    {"7)", 1, "7"},     {"1.2.3", 3, "1.2"},
    };
    for (const ReadCase& c : cases) {
        const char* end = nullptr;
        // end is set to the first byte not taken. 1.5e-3+2 stops before the +, 1e leaves the
        // dangling e, 1.2.3 stops at the second dot, and text with no digits takes nothing.
        EqDigit number(c.text, &end);
        EXPECT_EQ(end - c.text, c.used) << c.text;
        EXPECT_EQ(Shown(number.Value()), c.shown) << c.text;
        // Once the value is used, ToString shows the formatted value, whatever was typed.
        EXPECT_EQ(number.ToString(20), c.shown) << c.text;
    }
}

struct ParseCase {
    std::string text;
    const char* shown;
};

// Long inputs are cut to 40 characters in failure messages.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text.substr(0, 40) << (c.text.size() > 40 ? "...\"" : "\"");
}

class ParseTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTextTest, ReadsAsMuchAsFormsANumber) {
    const ParseCase& c = GetParam();
    MpfrValue value = EqDigit::ParseText(c.text);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(Shown(value.get()), c.shown);
}

// A Unicode minus (U+2212) is not read as a sign, and a cut-off multi-byte sequence ends the
// number. Spaces and grouping commas are skipped, exponents out of range give infinity or zero,
// and 100000-digit inputs are read in full.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseTextTest,
    ::testing::Values(ParseCase{"", "0.0"}, ParseCase{"12abc", "12"}, ParseCase{"Undefined", "0.0"},
                      ParseCase{"not a number", "0.0"}, ParseCase{".", "0.0"},
                      ParseCase{"-", "0.0"}, ParseCase{"e", "0.0"},
                      ParseCase{"\xff\xfe\xfd", "0.0"}, ParseCase{"1\xe2\x82", "1"},
                      ParseCase{"\xe2\x88\x92"
                                "5",
                                "0.0"},
                      ParseCase{"1,234,567.5", "1,234,567.5"}, ParseCase{" 1 2 3 ", "123"},
                      ParseCase{"-1.5e3", "-1,500"}, ParseCase{"1e999999999999", "Infinity"},
                      ParseCase{"-1e999999999999", "-Infinity"},
                      ParseCase{"1e-999999999999", "0.0"},
                      ParseCase{"1e99999999999999999999999999999999", "Infinity"},
                      ParseCase{std::string(100000, '1'), "1.1111111111111111111e99999"},
                      ParseCase{"0." + std::string(100000, '0') + "1", "1e-100001"}));

TEST(ParseTextSeparatorsTest, CommaDecimalWithDotGrouping) {
    SetSeparators(true, ".", ",");
    // With "." as grouping and "," as decimal, 1.234,5 reads as 1234.5 and formats back the same
    // way.
    EXPECT_EQ(Shown(EqDigit::ParseText("1.234,5").get()), "1.234,5");
    MpfrValue value = EqDigit::ParseText("1.234,5");
    EXPECT_EQ(mpfr_cmp_d(value.get(), 1234.5), 0);

    // With a grouping separator other than ".", stray dots are dropped, not decimal points.
    SetSeparators(true, "\u00a0", ",");
    // Dropping the dot and the no-break space leaves 12345,25, which reads as 12345.25.
    value = EqDigit::ParseText("1\u00a0234.5,25");
    EXPECT_EQ(mpfr_cmp_d(value.get(), 12345.25), 0);
    // Restores the default separators for later tests.
    SetSeparators(true, ",", ".");
}

} // namespace
