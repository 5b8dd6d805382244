#include "EqMpfr.h"

namespace {

// Digits beyond this might not fit an unsigned long (2^64 > 10^19).
constexpr int kMaxPlainDigits = 19;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a plain decimal at `text` into `value`; false, with nothing written, for text that
// needs the general reader (no digit, too many digits, an exponent marker or a second
// dot right after it, or a value too narrow to hold the integer exactly).
bool ReadPlainDecimal(mpfr_ptr value, const char* text, char** end) {
    if (mpfr_get_prec(value) < 64) {
        return false;
    }
    const bool negative = *text == '-';
    unsigned long mantissa = 0;
    unsigned long scale = 1;
    int digits = 0;
    bool dot = false;
    const char* at = negative || *text == '+' ? text + 1 : text;
    for (;; ++at) {
        if (IsDigit(*at)) {
            if (++digits > kMaxPlainDigits) {
                return false;
            }
            mantissa = mantissa * 10 + static_cast<unsigned long>(*at - '0');
            scale *= dot ? 10 : 1;
        } else if (*at == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    if (digits == 0 || *at == '.' || *at == 'e' || *at == 'E' || *at == '@') {
        return false;
    }
    mpfr_set_ui(value, mantissa, MPFR_RNDN);
    if (scale > 1) {
        mpfr_div_ui(value, value, scale, MPFR_RNDN);
    }
    if (negative) {
        // Rounding to nearest is symmetric, so negating afterwards changes nothing else.
        mpfr_neg(value, value, MPFR_RNDN);
    }
    if (end != nullptr) {
        *end = const_cast<char*>(at);
    }
    return true;
}

} // namespace

void MpfrDeleter::operator()(mpfr_ptr value) const noexcept {
    mpfr_clear(value);
    delete value;
}

MpfrValue NewMpfrValue() {
    MpfrValue value(new __mpfr_struct);
    mpfr_init(value.get());
    mpfr_set_zero(value.get(), 1);
    return value;
}

MpfrValue CopyMpfrValue(mpfr_srcptr source) {
    MpfrValue value = NewMpfrValue();
    mpfr_set(value.get(), source, MPFR_RNDN);
    return value;
}

void ReadDecimal(mpfr_ptr value, const char* text, char** end, std::size_t length) {
    if (ReadPlainDecimal(value, text, end)) {
        return;
    }
    if (length == std::string::npos) {
        mpfr_strtofr(value, text, end, 10, MPFR_RNDN);
        return;
    }
    const std::string part(text, length);
    char* stop = nullptr;
    mpfr_strtofr(value, part.c_str(), &stop, 10, MPFR_RNDN);
    if (end != nullptr) {
        *end = const_cast<char*>(text) + (stop - part.c_str());
    }
}
