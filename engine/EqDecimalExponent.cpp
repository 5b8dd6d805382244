#include "EqDecimalExponent.h"

#include "EqOperator.h"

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

long DecimalExponent(mpfr_srcptr value) {
    return DecimalExponentByText(value);
}
