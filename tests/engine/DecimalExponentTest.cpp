/*
 * Checks DecimalExponent, the exponent e for which a value reads as 0.d…×10^e (so 1 gives 1 and
 * 0.1 gives 0), against DecimalExponentByText, which finds the same exponent by full decimal
 * conversion. Special values must give 0. The other tests sweep powers of ten at several
 * precisions together with their neighbouring ulps, then random values over a moderate binary
 * range and over the whole range, then the two ends of that range. The last test carries the idea
 * over to OpAdd and OpSubtract, comparing them with PlainSum, a full-conversion rule that turns a
 * near-total cancellation into +0.
 */
#include "EqDecimalExponent.h"
#include "EqMpfr.h"
#include "EqOperator.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each value is checked as it is and with a neighbour ulp either side.
void ExpectAgreesAround(mpfr_srcptr value, const std::string& what) {
    MpfrValue probe = CopyMpfrValue(value);
    // Setting the precision to the source's discards the value, so it is set again on the next
    // line; the steps below then move by the source's own ulp.
    mpfr_set_prec(probe.get(), mpfr_get_prec(value));
    mpfr_set(probe.get(), value, MPFR_RNDN);
    // Starting one ulp below, the three passes check the lower neighbour, the value itself and the
    // upper neighbour.
    mpfr_nextbelow(probe.get());
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(DecimalExponent(probe.get()), DecimalExponentByText(probe.get()))
            << what << " step " << step;
        mpfr_nextabove(probe.get());
    }
}

// The fresh value from NewMpfrValue is checked as it comes, then both signed zeros, both
// infinities and NaN.
TEST(DecimalExponentTest, SpecialValuesGiveZero) {
    MpfrValue value = NewMpfrValue();
    EXPECT_EQ(DecimalExponent(value.get()), 0);
    mpfr_set_zero(value.get(), -1);
    EXPECT_EQ(DecimalExponent(value.get()), 0);
    mpfr_set_inf(value.get(), 1);
    EXPECT_EQ(DecimalExponent(value.get()), 0);
    mpfr_set_inf(value.get(), -1);
    EXPECT_EQ(DecimalExponent(value.get()), 0);
    mpfr_set_nan(value.get());
    EXPECT_EQ(DecimalExponent(value.get()), 0);
}

TEST(DecimalExponentTest, KnownExponents) {
    // With the mantissa read as 0.d…, 9.5 is 0.95e1 and gives 1, 10 is 0.1e2 and gives 2, and
    // 0.099 is 0.99e-1 and gives -1; the sign plays no part, as -123 gives 3.
    const std::pair<const char*, long> cases[] = {
        {"1", 1}, {"9.5", 1}, {"10", 2}, {"0.1", 0}, {"0.099", -1}, {"-123", 3}, {"1e-80", -79},
    };
    for (const auto& [text, exponent] : cases) {
        MpfrValue value = NewMpfrValue();
        mpfr_set_str(value.get(), text, 10, MPFR_RNDN);
        EXPECT_EQ(DecimalExponent(value.get()), exponent) << text;
    }
}

// Decimal exponents covered: every one near 1, a sample up to 10^±1300, and a few near
// the ends of the default exponent range.
std::vector<long> PowersToCheck() {
    std::vector<long> powers;
    // The step is 1 inside (-40, 40) and 7 outside it: from -1300 the sevens reach -40 and jump to
    // -33, then every integer up to 40 follows, and sevens again end exactly on 1300.
    for (long k = -1300; k <= 1300; k += (k > -40 && k < 40) ? 1 : 7) {
        powers.push_back(k);
    }
    // Each large exponent is added with both signs.
    for (long k : {100000L, 1000000L, 100000000L, 323228000L}) {
        powers.push_back(k);
        powers.push_back(-k);
    }
    return powers;
}

// Powers of ten, their neighbour ulps, values a small relative distance away (where the
// estimate gives way to the full conversion), and runs of nines that round up to the
// next power at the digit count MPFR chooses.
TEST(DecimalExponentTest, AgreesWithFullConversionAtPowerOfTenBoundaries) {
    const std::vector<long> powers = PowersToCheck();
    // The same powers are checked at several precisions, since both the ulp and the digit count
    // MPFR picks depend on it.
    for (mpfr_prec_t precision : {256, 53, 33, 31, 24, 8, 2, 1000}) {
        MpfrValue value = NewMpfrValue();
        mpfr_set_prec(value.get(), precision);
        // This is roughly the decimal digits the precision carries, plus two. For 53 bits, 53 ×
        // 0.30103 = 15.95, so the result is 1 + 15 + 2 = 18, and the nines loop below runs from 14
        // to 18.
        const auto digitsAtPrecision = 1 + static_cast<std::size_t>(precision * 0.30103) + 2;
        for (long k : powers) {
            const std::string exponent = "e" + std::to_string(k);
            // Each scale is parsed at the current precision, so the ones just above and just below
            // 1 put the value on either side of the power of ten.
            for (const char* scale : {"1", "1.000000000001", "0.999999999999", "1.0000000023",
                                      "0.9999999977", "1.00000001", "0.99999999", "3.16227766"}) {
                const std::string text = scale + exponent;
                mpfr_set_str(value.get(), text.c_str(), 10, MPFR_RNDN);
                ExpectAgreesAround(value.get(), text);
            }
            for (std::size_t nines = digitsAtPrecision - 4; nines <= digitsAtPrecision; ++nines) {
                // The text is 0.99…95 × 10^k, just below 10^k; with two nines and k = 3 it is
                // 0.995e3, which is 995.
                const std::string text = "0." + std::string(nines, '9') + "5" + exponent;
                mpfr_set_str(value.get(), text.c_str(), 10, MPFR_RNDN);
                ExpectAgreesAround(value.get(), text);
                // Negation is exact in MPFR, so only the sign changes between the two checks.
                mpfr_neg(value.get(), value.get(), MPFR_RNDN);
                ExpectAgreesAround(value.get(), "-" + text);
            }
        }
    }
}

TEST(DecimalExponentTest, AgreesWithFullConversionAtTheEdgesOfTheExponentRange) {
    MpfrValue value = NewMpfrValue();
    mpfr_set_ui(value.get(), 1, MPFR_RNDN);
    // 1 is stored as 0.5 × 2^1, so moving its exponent to emin gives the smallest positive value
    // the range allows.
    mpfr_set_exp(value.get(), mpfr_get_emin());
    ExpectAgreesAround(value.get(), "smallest");
    mpfr_set_inf(value.get(), 1);
    // Stepping below +infinity gives the largest finite value. It is checked on its own, because
    // stepping one ulp above it would reach infinity again.
    mpfr_nextbelow(value.get());
    ASSERT_EQ(DecimalExponent(value.get()), DecimalExponentByText(value.get()));
}

TEST(DecimalExponentTest, AgreesWithFullConversionOnRandomValues) {
    gmp_randstate_t state;
    gmp_randinit_default(state);
    // A fixed seed repeats the same values on every run, so a failure can be reproduced.
    gmp_randseed_ui(state, 20261214);
    MpfrValue value = NewMpfrValue();
    for (int i = 0; i < 200000; ++i) {
        // urandomb draws a value in [0, 1) at the value's precision, which is then scaled by
        // 2^binaryExponent.
        mpfr_urandomb(value.get(), state);
        const long binaryExponent =
            static_cast<long>(gmp_urandomm_ui(state, 20001)) - 10000; // about 10^±3000
        mpfr_mul_2si(value.get(), value.get(), binaryExponent, MPFR_RNDN);
        // Odd iterations are negated, so half the values are negative.
        if (i % 2 == 1) {
            mpfr_neg(value.get(), value.get(), MPFR_RNDN);
        }
        // The message shows the value only approximately, as a double, together with its scale, so
        // the failing case can be found again.
        ASSERT_EQ(DecimalExponent(value.get()), DecimalExponentByText(value.get()))
            << mpfr_get_d(value.get(), MPFR_RNDN) << " at 2^" << binaryExponent;
    }
    gmp_randclear(state);
}

TEST(DecimalExponentTest, AgreesWithFullConversionOverTheWholeExponentRange) {
    gmp_randstate_t state;
    gmp_randinit_default(state);
    gmp_randseed_ui(state, 1214);
    MpfrValue value = NewMpfrValue();
    // urandomb gives a value below 1, so its exponent is at most 0, and the scaled exponent stays
    // at or below emax - 1 for every draw.
    const long span = mpfr_get_emax() - 1; // binary exponents from -span to +span
    for (int i = 0; i < 20000; ++i) {
        mpfr_urandomb(value.get(), state);
        // gmp_urandomm_ui returns 0 to 2·span, so subtracting span centres the exponents on 0.
        const long binaryExponent =
            static_cast<long>(gmp_urandomm_ui(state, static_cast<unsigned long>(2 * span + 1))) -
            span;
        mpfr_mul_2si(value.get(), value.get(), binaryExponent, MPFR_RNDN);
        ASSERT_EQ(DecimalExponent(value.get()), DecimalExponentByText(value.get()))
            << "at 2^" << binaryExponent;
    }
    gmp_randclear(state);
}

// The residue rule worked out the plain way: all three decimal exponents by full
// conversion, the operands' taken before the result may overwrite them.
void PlainSum(bool subtracts, mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right) {
    // The smaller operand exponent sets the threshold. Operands with exponent 1 give -74, so a
    // result of 10^-80 (exponent -79) is set to +0, while 10^-70 (exponent -69) is kept.
    const long smaller = std::min(DecimalExponentByText(left), DecimalExponentByText(right));
    (subtracts ? mpfr_sub : mpfr_add)(result, left, right, MPFR_RNDN);
    // NaN and infinities are left as they are; only a finite result, zero included, goes through
    // the comparison.
    if (mpfr_nan_p(result) == 0 && mpfr_inf_p(result) == 0 &&
        DecimalExponentByText(result) < smaller - 75) {
        mpfr_set_zero(result, 1);
    }
}

// Compares OpAdd and OpSubtract with the plain rule, into a separate result and in place.
void ExpectSumsAgree(mpfr_srcptr left, mpfr_srcptr right, const std::string& what) {
    for (const bool subtracts : {false, true}) {
        MpfrValue expected = NewMpfrValue();
        PlainSum(subtracts, expected.get(), left, right);
        MpfrValue separate = NewMpfrValue();
        (subtracts ? OpSubtract : OpAdd)(separate.get(), left, right, MPFR_RNDN);
        // inPlace starts as a copy of left and is passed both as result and as left operand, so an
        // operation that overwrote its operand too early would show here.
        MpfrValue inPlace = CopyMpfrValue(left);
        (subtracts ? OpSubtract : OpAdd)(inPlace.get(), inPlace.get(), right, MPFR_RNDN);
        for (mpfr_srcptr actual : {separate.get(), inPlace.get()}) {
            // NaN never compares equal, so for a NaN expectation it is enough that actual is NaN
            // too.
            if (mpfr_nan_p(expected.get()) != 0) {
                ASSERT_NE(mpfr_nan_p(actual), 0) << what;
                continue;
            }
            ASSERT_NE(mpfr_equal_p(actual, expected.get()), 0)
                << what << (subtracts ? " minus" : " plus");
            // mpfr_equal_p treats -0 and +0 as equal, so the sign bit is compared separately; this
            // catches a cancellation that should have become +0.
            ASSERT_EQ(mpfr_signbit(actual), mpfr_signbit(expected.get())) << what;
        }
    }
}

// Operand pairs whose difference lies near the 75-digit boundary (a relative change of
// 2^-180 to 2^-256 in the right operand), of random size and sign, plus zeros,
// infinities and NaN on either side.
TEST(DecimalExponentTest, ResidueRuleAgreesWithPlainComputation) {
    gmp_randstate_t state;
    gmp_randinit_default(state);
    gmp_randseed_ui(state, 75);
    MpfrValue left = NewMpfrValue();
    MpfrValue right = NewMpfrValue();
    for (int i = 0; i < 100000; ++i) {
        mpfr_urandomb(left.get(), state);
        // left is a value in [0, 1) scaled by 2^-1000 to 2^1000.
        const long scale = static_cast<long>(gmp_urandomm_ui(state, 2001)) - 1000;
        mpfr_mul_2si(left.get(), left.get(), scale, MPFR_RNDN);
        // kind is 0 in one draw out of four, which gives an unrelated right operand; 1 to 3 give a
        // copy of left moved by a tiny amount.
        const unsigned long kind = gmp_urandomm_ui(state, 4);
        if (kind == 0) { // unrelated operand
            mpfr_urandomb(right.get(), state);
            mpfr_mul_2si(right.get(), right.get(), scale + static_cast<long>(kind), MPFR_RNDN);
        } else { // the same value nudged by a few units far down
            mpfr_set(right.get(), left.get(), MPFR_RNDN);
            // shift runs from 180 to 259, so a nudge of -3 to 3 units of 2^(exp(left) - shift)
            // changes right by a relative 2^-180 to about 2^-259. A nudge of 0 leaves right equal
            // to left.
            const long shift = 180 + static_cast<long>(gmp_urandomm_ui(state, 80));
            MpfrValue nudge = NewMpfrValue();
            mpfr_set_si(nudge.get(), static_cast<long>(gmp_urandomm_ui(state, 7)) - 3, MPFR_RNDN);
            mpfr_mul_2si(nudge.get(), nudge.get(), mpfr_get_exp(left.get()) - shift, MPFR_RNDN);
            mpfr_add(right.get(), right.get(), nudge.get(), MPFR_RNDN);
        }
        // Negating right half the time lets both addition and subtraction meet the near-cancelling
        // pairs.
        if (gmp_urandomm_ui(state, 2) == 1) {
            mpfr_neg(right.get(), right.get(), MPFR_RNDN);
        }
        ExpectSumsAgree(left.get(), right.get(), "case " + std::to_string(i));
    }
    gmp_randclear(state);

    std::vector<MpfrValue> specials;
    // Eight texts give 64 pairs, among them the two signed zeros, inf - inf and inf + -inf (which
    // give NaN), and 1e80 against -1e-80.
    for (const char* text : {"0", "-0", "inf", "-inf", "nan", "1", "-1e-80", "1e80"}) {
        specials.push_back(NewMpfrValue());
        mpfr_set_str(specials.back().get(), text, 10, MPFR_RNDN);
    }
    for (const MpfrValue& a : specials) {
        for (const MpfrValue& b : specials) {
            ExpectSumsAgree(a.get(), b.get(), "special");
        }
    }
}

} // namespace
