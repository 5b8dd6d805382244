#pragma once

#include <mpfr.h>

#include <cstddef>
#include <string>

class EqDigit;

// Numbers that hold a plain value, kept when they are deleted and handed out again, so
// that reading and evaluating expressions does not allocate every number anew. A number
// handed out is indistinguishable from a new one at the working precision. Per thread.
class EqSpareDigits {
public:
    // A new number holding a copy of `value`, rounded to nearest.
    [[nodiscard]] static EqDigit* Copy(mpfr_srcptr value);
    // A new number holding the whole number `value`, rounded to nearest.
    [[nodiscard]] static EqDigit* WholeNumber(unsigned long value);
    // A new number read from decimal text at `start` as by ReadDecimal, looking at no more
    // than `length` characters; `end` receives the first character not used, or `start`
    // when nothing could be read (value +0).
    [[nodiscard]] static EqDigit* Read(const char* start, const char** end,
                                       std::size_t length = std::string::npos);
    // Deletes the number, keeping it for reuse when it is a plain value at the working
    // precision. Null is ignored.
    static void Recycle(EqDigit* digit);
};
