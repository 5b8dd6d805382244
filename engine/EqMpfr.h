#pragma once

#include <mpfr.h>

#include <cstddef>
#include <memory>
#include <string>

// Heap MPFR values as the engine owns them: one allocation per value, cleared and
// freed together by the deleter.
struct MpfrDeleter {
    void operator()(mpfr_ptr value) const noexcept;
};

using MpfrValue = std::unique_ptr<__mpfr_struct, MpfrDeleter>;

// A new value at the current default precision, set to +0.
[[nodiscard]] MpfrValue NewMpfrValue();

// A new value at the current default precision holding `source`, rounded to nearest.
[[nodiscard]] MpfrValue CopyMpfrValue(mpfr_srcptr source);

// mpfr_strtofr in base 10, rounded to nearest, into `value` at its precision. A plain
// decimal of at most 19 digits (digits, at most one ".", no sign or exponent) is read as
// an integer divided by a power of ten: one correctly rounded operation on the same exact
// number, so the same value, without MPFR's general reader. That reader, which measures
// the whole rest of the text, is given at most `length` characters of it.
void ReadDecimal(mpfr_ptr value, const char* text, char** end,
                 std::size_t length = std::string::npos);
