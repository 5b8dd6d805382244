#include "EqDecimalExponent.h"

#include "EqOperator.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kLog10Of2 = 0.30102999566398119521;

// Below this precision MPFR prints so few digits that rounding to them can carry a value
// a visible distance up to the next power of ten; such values always take the full
// conversion. From 32 bits on MPFR prints at least 11 digits, so the carry happens only
// within 2.2e-12 of a power of ten in log10 terms, well inside the margin below.
constexpr mpfr_prec_t kMinEstimatePrecision = 32;
// Beyond this binary exponent the double estimate has too few fraction bits left.
constexpr long kMaxEstimateBinaryExponent = 1L << 40;

// The estimate log10|x| = log10|d| + e·log10(2) carries a rounding error below
// 2e-16 + 4e-16·|estimate|; the margin leaves more than a factor of 20 on top of it
// and on top of the carry region.
double EstimateMargin(double estimate) {
    return 1e-9 + 1e-14 * std::fabs(estimate);
}

} // namespace

long DecimalExponentByText(mpfr_srcptr value) {
    if (mpfr_regular_p(value) == 0) {
        return 0;
    }
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, 0, value, MPFR_RNDN);
    if (digits == nullptr) {
        return 0;
    }
    mpfr_free_str(digits);
    return static_cast<long>(exponent);
}

// The exponent is floor(log10|x|) + 1 unless |x| lies so close to a power of ten that
// rounding to MPFR's digit count carries it over. A double estimate of log10|x| settles
// every value that is clearly away from a power of ten; the rest take the full conversion.
long DecimalExponent(mpfr_srcptr value) {
    if (mpfr_regular_p(value) == 0) {
        return 0;
    }
    if (mpfr_get_prec(value) >= kMinEstimatePrecision) {
        long binaryExponent = 0;
        const double mantissa = mpfr_get_d_2exp(&binaryExponent, value, MPFR_RNDN);
        if (std::labs(binaryExponent) <= kMaxEstimateBinaryExponent) {
            const double estimate =
                std::log10(std::fabs(mantissa)) + static_cast<double>(binaryExponent) * kLog10Of2;
            const double below = std::floor(estimate);
            const double margin = EstimateMargin(estimate);
            if (estimate - below > margin && below + 1.0 - estimate > margin) {
                return static_cast<long>(below) + 1;
            }
        }
    }
    return DecimalExponentByText(value);
}
