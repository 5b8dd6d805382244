#include "EqDecimalExponent.h"
#include "EqMpfr.h"
#include "EqOperator.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each value is checked as it is and with a neighbour ulp either side.
void ExpectAgreesAround(mpfr_srcptr value, const std::string& what) {
    MpfrValue probe = CopyMpfrValue(value);
    mpfr_set_prec(probe.get(), mpfr_get_prec(value));
    mpfr_set(probe.get(), value, MPFR_RNDN);
    mpfr_nextbelow(probe.get());
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(DecimalExponent(probe.get()), DecimalExponentByText(probe.get()))
            << what << " step " << step;
        mpfr_nextabove(probe.get());
    }
}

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
    for (long k = -1300; k <= 1300; k += (k > -40 && k < 40) ? 1 : 7) {
        powers.push_back(k);
    }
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
    for (mpfr_prec_t precision : {256, 53, 33, 31, 24, 8, 2, 1000}) {
        MpfrValue value = NewMpfrValue();
        mpfr_set_prec(value.get(), precision);
        const auto digitsAtPrecision = 1 + static_cast<std::size_t>(precision * 0.30103) + 2;
        for (long k : powers) {
            const std::string exponent = "e" + std::to_string(k);
            for (const char* scale : {"1", "1.000000000001", "0.999999999999", "1.0000000023",
                                      "0.9999999977", "1.00000001", "0.99999999", "3.16227766"}) {
                const std::string text = scale + exponent;
                mpfr_set_str(value.get(), text.c_str(), 10, MPFR_RNDN);
                ExpectAgreesAround(value.get(), text);
            }
            for (std::size_t nines = digitsAtPrecision - 4; nines <= digitsAtPrecision; ++nines) {
                const std::string text = "0." + std::string(nines, '9') + "5" + exponent;
                mpfr_set_str(value.get(), text.c_str(), 10, MPFR_RNDN);
                ExpectAgreesAround(value.get(), text);
                mpfr_neg(value.get(), value.get(), MPFR_RNDN);
                ExpectAgreesAround(value.get(), "-" + text);
            }
        }
    }
}

TEST(DecimalExponentTest, AgreesWithFullConversionAtTheEdgesOfTheExponentRange) {
    MpfrValue value = NewMpfrValue();
    mpfr_set_ui(value.get(), 1, MPFR_RNDN);
    mpfr_set_exp(value.get(), mpfr_get_emin());
    ExpectAgreesAround(value.get(), "smallest");
    mpfr_set_inf(value.get(), 1);
    mpfr_nextbelow(value.get());
    ASSERT_EQ(DecimalExponent(value.get()), DecimalExponentByText(value.get()));
}

TEST(DecimalExponentTest, AgreesWithFullConversionOnRandomValues) {
    gmp_randstate_t state;
    gmp_randinit_default(state);
    gmp_randseed_ui(state, 20261214);
    MpfrValue value = NewMpfrValue();
    for (int i = 0; i < 200000; ++i) {
        mpfr_urandomb(value.get(), state);
        const long binaryExponent =
            static_cast<long>(gmp_urandomm_ui(state, 20001)) - 10000; // about 10^±3000
        mpfr_mul_2si(value.get(), value.get(), binaryExponent, MPFR_RNDN);
        if (i % 2 == 1) {
            mpfr_neg(value.get(), value.get(), MPFR_RNDN);
        }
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
    const long span = mpfr_get_emax() - 1; // binary exponents from -span to +span
    for (int i = 0; i < 20000; ++i) {
        mpfr_urandomb(value.get(), state);
        const long binaryExponent =
            static_cast<long>(gmp_urandomm_ui(state, static_cast<unsigned long>(2 * span + 1))) -
            span;
        mpfr_mul_2si(value.get(), value.get(), binaryExponent, MPFR_RNDN);
        ASSERT_EQ(DecimalExponent(value.get()), DecimalExponentByText(value.get()))
            << "at 2^" << binaryExponent;
    }
    gmp_randclear(state);
}

} // namespace
