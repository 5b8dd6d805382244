#pragma once

#include <mpfr.h>

// The decimal exponent found by a full conversion with mpfr_get_str: the reference
// that DecimalExponent must agree with, kept for tests and benchmarks.
[[nodiscard]] long DecimalExponentByText(mpfr_srcptr value);
