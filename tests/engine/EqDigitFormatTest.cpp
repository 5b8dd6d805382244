/*
 * Checks EqDigit::FormatNumber and FormatNumberString against a table of values shown at 20 digits
 * under several separator settings. SetSeparators changes state shared by every later format and
 * parse, so each table case sets it before use, and the buffer tests restore "," and "." when they
 * are done. The table fixes the notation rules: integers below 10^19 in size are written in full
 * with grouping, larger ones and those rounding to 10^20 use scientific form, 1e-20 is written in
 * full while 1e-21 is not, zero shows as 0.0, and NaN and the infinities get words. The buffer
 * tests check that output fits in digits + 35 bytes even with multi-byte separators.
 */
#include "EqDigit.h"
#include "EqEngine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Builder = void (*)(mpfr_ptr);

// One table row: a builder that fills the value, the expected text, and the separators to set.
// Most rows keep the defaults of ",", "." and grouping on.
struct FormatCase {
    const char* name;
    Builder build;
    const char* display;
    const char* grouping = ",";
    const char* decimal = ".";
    bool addSeparator = true;
};

void Set(mpfr_ptr x, const char* text) {
    mpfr_set_str(x, text, 10, MPFR_RNDN);
}

// Builds a fraction by division, as used for 1/3 and 2/3, whose 20-digit display shows the last
// digit rounded (…33 and …67).
void Ratio(mpfr_ptr x, long numerator, long denominator) {
    mpfr_set_si(x, numerator, MPFR_RNDN);
    mpfr_div_si(x, x, denominator, MPFR_RNDN);
}

// NegativeZero shows as 0.0 with no sign. RoundsUpToNextPower has 20 nines before the point, so
// rounding to 20 digits carries up to 10^20.
const FormatCase kCases[] = {
    {"Zero", [](mpfr_ptr x) { mpfr_set_zero(x, 1); }, "0.0"},
    {"NegativeZero", [](mpfr_ptr x) { mpfr_set_zero(x, -1); }, "0.0"},
    {"One", [](mpfr_ptr x) { Set(x, "1"); }, "1"},
    {"Half", [](mpfr_ptr x) { Set(x, "0.5"); }, "0.5"},
    {"OneThird", [](mpfr_ptr x) { Ratio(x, 1, 3); }, "0.33333333333333333333"},
    {"TwoThirds", [](mpfr_ptr x) { Ratio(x, 2, 3); }, "0.66666666666666666667"},
    {"Pi", [](mpfr_ptr x) { mpfr_const_pi(x, MPFR_RNDN); }, "3.1415926535897932385"},
    {"ThreeDigits", [](mpfr_ptr x) { Set(x, "123"); }, "123"},
    {"Grouped", [](mpfr_ptr x) { Set(x, "123456.789"); }, "123,456.789"},
    {"NegativeGrouped", [](mpfr_ptr x) { Set(x, "-1234.5"); }, "-1,234.5"},
    {"TenPow18", [](mpfr_ptr x) { Set(x, "1e18"); }, "1,000,000,000,000,000,000"},
    {"TenPow19", [](mpfr_ptr x) { Set(x, "1e19"); }, "1e19"},
    {"NegativeInteger", [](mpfr_ptr x) { Set(x, "-1234567"); }, "-1,234,567"},
    {"SmallestLong", [](mpfr_ptr x) { Set(x, "-9223372036854775808"); },
     "-9,223,372,036,854,775,808"},
    {"NineteenNines", [](mpfr_ptr x) { Set(x, "9999999999999999999"); },
     "9,999,999,999,999,999,999"},
    {"TwentyDigitInteger", [](mpfr_ptr x) { Set(x, "-12345678901234567890"); },
     "-1.234567890123456789e19"},
    {"SmallFixed", [](mpfr_ptr x) { Set(x, "1.5e-8"); }, "0.000000015"},
    {"TenPowMinus20", [](mpfr_ptr x) { Set(x, "1e-20"); }, "0.00000000000000000001"},
    {"TenPowMinus21", [](mpfr_ptr x) { Set(x, "1e-21"); }, "1e-21"},
    {"SmallManyDigits",
     [](mpfr_ptr x) {
         Ratio(x, 1, 3);
         mpfr_div_ui(x, x, 100000000, MPFR_RNDN);
     },
     "3.3333333333333333333e-9"},
    {"PlusInfinity", [](mpfr_ptr x) { mpfr_set_inf(x, 1); }, "Infinity"},
    {"MinusInfinity", [](mpfr_ptr x) { mpfr_set_inf(x, -1); }, "-Infinity"},
    {"NaN", [](mpfr_ptr x) { mpfr_set_nan(x); }, "Not A Number"},
    {"RoundsUpToNextPower", [](mpfr_ptr x) { Set(x, "99999999999999999999.7"); }, "1e20"},
    {"NegativeScientific", [](mpfr_ptr x) { Set(x, "-2.5e40"); }, "-2.5e40"},
    {"NoSeparatorFlagOff", [](mpfr_ptr x) { Set(x, "1234567"); }, "1234567", ",", ".", false},
    {"CommaDecimal", [](mpfr_ptr x) { Set(x, "1234.5"); }, "1.234,5", ".", ","},
    {"CommaDecimalScientific", [](mpfr_ptr x) { Set(x, "1.5e30"); }, "1,5e30", ".", ","},
    {"NoBreakSpaceGrouping", [](mpfr_ptr x) { Set(x, "1234567.25"); }, "1\u00a0234\u00a0567.25",
     "\u00a0", "."},
    {"NarrowNoBreakSpaceSixGroups", [](mpfr_ptr x) { Set(x, "-1234567890123456789.5"); },
     "-1\u202f234\u202f567\u202f890\u202f123\u202f456\u202f789.5", "\u202f", "."},
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, ShowsValueAsDisplayText) {
    const FormatCase& c = GetParam();
    // Separators are set before the value is built and formatted, since they are shared by all
    // cases.
    SetSeparators(c.addSeparator, c.grouping, c.decimal);
    MpfrValue value = NewMpfrValue();
    c.build(value.get());

    EXPECT_EQ(EqDigit::FormatNumberString(value.get(), 20), c.display);
}

TEST_P(FormatNumberTest, DisplayTextReadsBackAsTheShownValue) {
    const FormatCase& c = GetParam();
    SetSeparators(c.addSeparator, c.grouping, c.decimal);
    MpfrValue value = NewMpfrValue();
    c.build(value.get());
    const std::string display = EqDigit::FormatNumberString(value.get(), 20);

    // Parsing the display and formatting it again must give the same text, so grouping separators
    // in the display must be read back rather than stop the number.
    MpfrValue reread = EqDigit::ParseText(display);
    // Only finite values are compared; NaN and the infinities are skipped.
    if (mpfr_number_p(value.get()) != 0) {
        EXPECT_EQ(EqDigit::FormatNumberString(reread.get(), 20), display);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FormatNumberTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatNumberBufferTest, NullValueGivesEmptyText) {
    EXPECT_EQ(EqDigit::FormatNumberString(nullptr, 20), "");
}

// True when every multi-byte sequence in the text is complete.
bool IsCompleteUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length comes from the lead byte alone: below 0x80 it is one byte, 0xF0 and up four,
        // 0xE0 and up three, and anything else two. Continuation bytes are not looked at.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // The function returns false only when the last sequence is cut off by the end of the
        // text.
        if (i + length > text.size()) {
            return false;
        }
        i += length;
    }
    return true;
}

// The buffer is exactly digits + 35 bytes, so the sanitizer build sees any overrun.
TEST(FormatNumberBufferTest, LongSeparatorsNeverOverrunTheBuffer) {
    SetSeparators(true, "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x81"); // two 4-byte characters
    MpfrValue value = NewMpfrValue();
    // A 40-digit negative value near 10^58, shown in scientific form with the 4-byte decimal
    // separator.
    mpfr_set_str(value.get(), "-1.23456789012345678901234567890123456789e58", 10, MPFR_RNDN);

    for (int digits : {20, 60}) {
        // The buffer is filled with 'x' so that text stops only at a terminator FormatNumber
        // wrote; EXPECT_LT then checks that the terminator lies inside the buffer.
        std::vector<char> buffer(static_cast<std::size_t>(digits) + 35, 'x');
        EqDigit::FormatNumber(value.get(), buffer.data(), digits);
        const std::string text(buffer.data());
        EXPECT_LT(text.size(), buffer.size());
        // rfind with position 0 checks that the text starts with -1.
        EXPECT_EQ(text.rfind("-1", 0), 0U) << text;
        EXPECT_TRUE(IsCompleteUtf8(text)) << text;
    }
    SetSeparators(true, ",", ".");
}

TEST(FormatNumberBufferTest, TwentyDigitsWithSixMultiByteSeparatorsFit) {
    SetSeparators(true, "\u202f", "\u066b");
    MpfrValue value = NewMpfrValue();
    mpfr_set_str(value.get(), "-1234567890123456789.5", 10, MPFR_RNDN);

    // The sign, 20 digits, six 3-byte U+202F groupings and the 2-byte U+066B decimal separator
    // need 1 + 20 + 18 + 2 = 41 bytes plus the terminator, within the 55 given.
    std::vector<char> buffer(20 + 35);
    EqDigit::FormatNumber(value.get(), buffer.data(), 20);
    EXPECT_STREQ(buffer.data(), "-1\u202f234\u202f567\u202f890\u202f123\u202f456\u202f789\u066b5");
    SetSeparators(true, ",", ".");
}

} // namespace
