/*
 * Checks the byte layout of EqDigit::Save and what EqDigit::Load makes of it. A blob is a 40-byte
 * header (precision, sign, padding, exponent, an address word and the limb count) followed by
 * 64-bit limbs, so a 256-bit value takes 40 + 4 × 8 = 72 bytes. A round trip must give back the
 * same value with no text, and the padding and address words are ignored. Other precisions are
 * rounded to 256 bits. Any blob whose length or fields disagree loads as a lazy zero, a number
 * with no value and the text "0".
 */
#include "EqDigit.h"
#include "EqEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Byte offsets of each header field in a saved blob; the limbs start right after the 40-byte
// header.
constexpr std::size_t kPrecisionAt = 0;
constexpr std::size_t kSignAt = 8;
constexpr std::size_t kPaddingAt = 12;
constexpr std::size_t kExponentAt = 16;
constexpr std::size_t kAddressAt = 24;
constexpr std::size_t kLimbCountAt = 32;
constexpr std::size_t kLimbsAt = 40;

// Reads a field of type T at a byte offset by copying it, so no aligned or typed pointer into the
// char buffer is needed.
template <typename T> T Field(const std::vector<char>& blob, std::size_t offset) {
    T value{};
    std::memcpy(&value, blob.data() + offset, sizeof value);
    return value;
}

template <typename T> void SetField(std::vector<char>& blob, std::size_t offset, T value) {
    std::memcpy(blob.data() + offset, &value, sizeof value);
}

// Calling Value makes the number hold its parsed value and not only its text.
EqDigit FromText(const std::string& text) {
    EqDigit number(text);
    (void)number.Value();
    return number;
}

// Building by division gives infinities for x/0 and NaN for 0/0 without any text.
EqDigit Quotient(long numerator, long denominator) {
    EqDigit number(NewMpfrValue());
    mpfr_set_si(number.Value(), numerator, MPFR_RNDN);
    mpfr_div_si(number.Value(), number.Value(), denominator, MPFR_RNDN);
    return number;
}

EqDigit Reloaded(EqDigit& number) {
    const std::vector<char> blob = number.Save();
    return EqDigit::Load(blob.data(), blob.size());
}

// A NaN from 0/0 with its sign bit set, so the round trip can be checked to keep that sign.
EqDigit NegativeNan() {
    EqDigit number = Quotient(0, 0);
    mpfr_setsign(number.Value(), number.Value(), 1, MPFR_RNDN);
    return number;
}

// Same value, NaN equal to NaN, and the same sign (so -0 differs from 0).
bool SameValue(mpfr_srcptr a, mpfr_srcptr b) {
    if (mpfr_nan_p(a) != 0 || mpfr_nan_p(b) != 0) {
        return mpfr_nan_p(a) != 0 && mpfr_nan_p(b) != 0 && mpfr_signbit(a) == mpfr_signbit(b);
    }
    return mpfr_equal_p(a, b) != 0 && mpfr_signbit(a) == mpfr_signbit(b);
}

// This is the state Load returns for any blob it rejects.
bool IsLazyZero(const EqDigit& number) {
    return !number.HasValue() && number.Text() == "0";
}

TEST(EqDigitArchiveTest, OneIsStoredAsTheImageOfItsMpfrValue) {
    EqDigit one = FromText("1");
    const std::vector<char> blob = one.Save();
    // 1 is 0.5 × 2^1, so the exponent is 1 and only the top bit of the highest limb is set. Limbs
    // are stored lowest first, so the highest is the fourth, at kLimbsAt + 24.
    ASSERT_EQ(blob.size(), 72u);
    EXPECT_EQ(Field<std::int64_t>(blob, kPrecisionAt), 256);
    EXPECT_EQ(Field<std::int32_t>(blob, kSignAt), 1);
    EXPECT_EQ(Field<std::int64_t>(blob, kExponentAt), 1);
    EXPECT_EQ(Field<std::uint64_t>(blob, kLimbCountAt), 4u);
    EXPECT_EQ(Field<std::uint64_t>(blob, kLimbsAt), 0u);
    EXPECT_EQ(Field<std::uint64_t>(blob, kLimbsAt + 16), 0u);
    EXPECT_EQ(Field<std::uint64_t>(blob, kLimbsAt + 24), std::uint64_t{1} << 63);
}

TEST(EqDigitArchiveTest, SpecialValuesUseTheirExponentCodes) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    // Zero, NaN and infinity have no ordinary exponent. The blob uses the three values just above
    // the lowest int64 for them, in that order, with -1 in the sign field for the negative ones.
    EqDigit minusZero = FromText("-0");
    EqDigit nan = Quotient(0, 0);
    EqDigit minusInfinity = Quotient(-1, 0);
    EXPECT_EQ(Field<std::int64_t>(minusZero.Save(), kExponentAt), lowest + 1);
    EXPECT_EQ(Field<std::int32_t>(minusZero.Save(), kSignAt), -1);
    EXPECT_EQ(Field<std::int64_t>(nan.Save(), kExponentAt), lowest + 2);
    EXPECT_EQ(Field<std::int64_t>(minusInfinity.Save(), kExponentAt), lowest + 3);
    EXPECT_EQ(Field<std::int32_t>(minusInfinity.Save(), kSignAt), -1);
}

// name labels the case in test output; make builds a fresh number for each run.
struct ValueCase {
    const char* name;
    std::function<EqDigit()> make;
};

void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class EqDigitRoundTripTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EqDigitRoundTripTest, LoadGivesTheSavedValueWithoutText) {
    EqDigit original = GetParam().make();
    EqDigit loaded = Reloaded(original);
    ASSERT_TRUE(loaded.HasValue());
    EXPECT_TRUE(loaded.Text().empty());
    EXPECT_FALSE(loaded.IsConstant());
    // SameValue also compares NaN and the sign, so minus_zero and minus_nan fail if the sign is
    // lost.
    EXPECT_TRUE(SameValue(loaded.Value(), original.Value()));
    // Saving the loaded number must give the same bytes as the first save, so a round trip is
    // stable.
    EXPECT_EQ(loaded.Save(), original.Save());
}

// tiny and huge lie far outside double range, pi comes from the constant name, and minus_nan is
// built by NegativeNan.
INSTANTIATE_TEST_SUITE_P(
    Values, EqDigitRoundTripTest,
    ::testing::Values(ValueCase{"zero", [] { return FromText("0"); }},
                      ValueCase{"minus_zero", [] { return FromText("-0"); }},
                      ValueCase{"minus_one_and_a_half", [] { return FromText("-1.5"); }},
                      ValueCase{"third", [] { return Quotient(1, 3); }},
                      ValueCase{"tiny", [] { return FromText("1e-300000"); }},
                      ValueCase{"huge", [] { return FromText("-7e300000"); }},
                      ValueCase{"pi", [] { return FromText("π"); }},
                      ValueCase{"infinity", [] { return Quotient(1, 0); }},
                      ValueCase{"minus_infinity", [] { return Quotient(-1, 0); }},
                      ValueCase{"nan", [] { return Quotient(0, 0); }},
                      ValueCase{"minus_nan", NegativeNan}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EqDigitArchiveTest, ConstantsAndTypedTextComeBackAsValues) {
    EqDigit pi("π");
    EqDigit typed("2.50");
    // After a reload the text is gone, so both show their value: π to 20 digits, and 2.50 as 2.5.
    EXPECT_EQ(Reloaded(pi).ToString(20), "3.1415926535897932385");
    EXPECT_EQ(Reloaded(typed).ToString(20), "2.5");
    // Saving reads the value: the constant keeps its name, typed text is dropped.
    EXPECT_EQ(pi.ToString(20), "π");
    EXPECT_EQ(typed.ToString(20), "2.5");
}

TEST(EqDigitArchiveTest, PaddingAndAddressWordsAreIgnored) {
    EqDigit third = Quotient(1, 3);
    std::vector<char> blob = third.Save();
    // Both words get values unrelated to the number, and the load must not depend on them.
    SetField<std::uint32_t>(blob, kPaddingAt, 0xDEADBEEF);
    SetField<std::uint64_t>(blob, kAddressAt, 0x7FFF12345678ULL);
    EqDigit loaded = EqDigit::Load(blob.data(), blob.size());
    EXPECT_TRUE(SameValue(loaded.Value(), third.Value()));
}

TEST(EqDigitArchiveTest, OtherPrecisionsAreRoundedToTheWorkingPrecision) {
    // A 512-bit third is built directly, since the working precision is 256. It needs 8 limbs, so
    // its blob is 104 bytes.
    MpfrValue wide(new __mpfr_struct);
    mpfr_init2(wide.get(), 512);
    mpfr_set_ui(wide.get(), 1, MPFR_RNDN);
    mpfr_div_ui(wide.get(), wide.get(), 3, MPFR_RNDN);
    EqDigit wideThird(std::move(wide));
    const std::vector<char> blob = wideThird.Save();
    ASSERT_EQ(blob.size(), 40u + 8 * 8);

    EqDigit loaded = EqDigit::Load(blob.data(), blob.size());
    // Load rounds to the working precision, and the result must match 1/3 computed directly at 256
    // bits with MPFR_RNDN.
    EXPECT_EQ(mpfr_get_prec(loaded.Value()), 256);
    EqDigit third = Quotient(1, 3);
    EXPECT_TRUE(SameValue(loaded.Value(), third.Value()));
}

TEST(EqDigitArchiveTest, BlobsOfTheWrongLengthReadAsLazyZero) {
    EqDigit five = FromText("5");
    std::vector<char> blob = five.Save();
    // The valid length is 72. Lengths 0 and 10 are shorter than the header, 47 and 48 end within
    // the limbs, 71 and 73 are one byte off, and 80 has room for one limb more than the count of
    // 4.
    for (const std::size_t length : {0ul, 10ul, 47ul, 48ul, 71ul, 73ul, 80ul}) {
        std::vector<char> resized = blob;
        resized.resize(length, '\0');
        EXPECT_TRUE(IsLazyZero(EqDigit::Load(resized.data(), length))) << length;
    }
    // A null pointer is rejected even when the length is right.
    EXPECT_TRUE(IsLazyZero(EqDigit::Load(nullptr, 72)));
}

struct BadBlobCase {
    const char* name;
    std::function<void(std::vector<char>&)> spoil;
};

void PrintTo(const BadBlobCase& c, std::ostream* out) {
    *out << c.name;
}

class EqDigitBadBlobTest : public ::testing::TestWithParam<BadBlobCase> {};

// Each case changes one field of the 72-byte blob of 1.5 and leaves the length correct, so only
// the field checks can reject it.
TEST_P(EqDigitBadBlobTest, FieldsThatDisagreeReadAsLazyZero) {
    EqDigit number = FromText("1.5");
    std::vector<char> blob = number.Save();
    GetParam().spoil(blob);
    EXPECT_TRUE(IsLazyZero(EqDigit::Load(blob.data(), blob.size())));
}

// A precision of 257 bits needs 5 limbs while the blob has 4. top_bit_missing leaves the highest
// limb without the top bit a normal mantissa has. The sign must be 1 or -1. The exponent must lie
// in [emin, emax] unless it is one of the three special codes.
INSTANTIATE_TEST_SUITE_P(
    Blobs, EqDigitBadBlobTest,
    ::testing::Values(
        BadBlobCase{"precision_zero", [](auto& b) { SetField<std::int64_t>(b, kPrecisionAt, 0); }},
        BadBlobCase{"precision_negative",
                    [](auto& b) { SetField<std::int64_t>(b, kPrecisionAt, -256); }},
        BadBlobCase{"precision_too_large",
                    [](auto& b) { SetField<std::int64_t>(b, kPrecisionAt, MPFR_PREC_MAX + 1); }},
        BadBlobCase{"precision_needs_more_limbs",
                    [](auto& b) { SetField<std::int64_t>(b, kPrecisionAt, 257); }},
        BadBlobCase{"limb_count_wraps",
                    [](auto& b) {
                        // 40 + 8 n overflows to 72 for this n.
                        SetField<std::uint64_t>(b, kLimbCountAt, (std::uint64_t{1} << 61) + 4);
                    }},
        BadBlobCase{"sign_zero", [](auto& b) { SetField<std::int32_t>(b, kSignAt, 0); }},
        BadBlobCase{"sign_two", [](auto& b) { SetField<std::int32_t>(b, kSignAt, 2); }},
        BadBlobCase{"top_bit_missing",
                    [](auto& b) { SetField<std::uint64_t>(b, kLimbsAt + 24, 0x4000000000000000); }},
        BadBlobCase{"exponent_above_range",
                    [](auto& b) { SetField<std::int64_t>(b, kExponentAt, mpfr_get_emax() + 1); }},
        BadBlobCase{"exponent_below_range",
                    [](auto& b) { SetField<std::int64_t>(b, kExponentAt, mpfr_get_emin() - 1); }},
        BadBlobCase{"exponent_lowest",
                    [](auto& b) {
                        // The lowest int64 sits just below the three special exponent codes and
                        // below emin, so it is neither a special value nor an ordinary exponent.
                        SetField<std::int64_t>(b, kExponentAt,
                                               std::numeric_limits<std::int64_t>::min());
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
