/*
 * Holds one engine number as source text, as a constant name or as an MPFR value, converting
 * between them on demand, and turns MPFR values into display text. Value() builds the value from
 * the text through ParseText or ConstantValue, and ToString caches the text made by
 * FormatNumberString. FormatNumberString clamps the digit count, builds the text in DisplayText
 * and cuts it to the promised buffer size. DisplayText tries the machine-integer path first, then
 * mpfr_get_str, and picks fixed or scientific form. The separators come from the engine-wide
 * settings in force at each call.
 */
#include "EqDigit.h"

#include "EqEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Longest digit count honoured by FormatNumber; more would only make huge buffers.
constexpr int kMaxDigits = 100000;

// Counts below 1 become 1 and counts above 100000 become 100000.
int ClampDigits(int digits) {
    return std::clamp(digits, 1, kMaxDigits);
}

// Inserts the grouping separator every three digits from the right end of the first
// `integerDigits` digits of `digits`.
std::string GroupIntegerPart(const std::string& digits, long integerDigits) {
    // Requires integerDigits ≤ digits.size(). A separator goes before each position that leaves a
    // multiple of three digits to its right: "1234567.5" with 7 gives "1,234,567.5" when the
    // separator is ",". The tail after the integer part is copied unchanged.
    const std::string& separator = GroupingSeparator();
    const auto count = static_cast<std::string::size_type>(integerDigits);
    std::string grouped;
    grouped.reserve(digits.size() + (count / 3) * separator.size());
    for (std::string::size_type i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) {
            grouped += separator;
        }
        grouped += digits[i];
    }
    grouped.append(digits, count, std::string::npos);
    return grouped;
}

// The digits follow the mpfr_get_str convention, value = 0.d1d2… × 10^exponent, so the shown
// exponent is one less: "12345" with exponent 3 gives "1.2345e2". The digits must not be empty.
std::string ScientificForm(const std::string& digits, long exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) {
        out += DecimalSeparator();
        out.append(digits, 1, std::string::npos);
    }
    out += 'e';
    out += std::to_string(exponent - 1);
    return out;
}

// Three cases: "12" with exponent 5 gives "12000"; "12345" with exponent 3 gives "123.45"; "12"
// with exponent -2 gives "0.0012".
std::string FixedForm(const std::string& digits, long exponent) {
    const auto length = static_cast<long>(digits.size());
    std::string out;
    if (exponent >= length) {
        out = digits;
        out.append(static_cast<std::string::size_type>(exponent - length), '0');
    } else if (exponent >= 1) {
        out.assign(digits, 0, static_cast<std::string::size_type>(exponent));
        out += DecimalSeparator();
        out.append(digits, static_cast<std::string::size_type>(exponent), std::string::npos);
    } else {
        out = "0" + DecimalSeparator();
        out.append(static_cast<std::string::size_type>(-exponent), '0');
        out += digits;
    }
    // Grouping needs an integer part of at least four digits, and in every case here that part is
    // exactly `exponent` characters long.
    if (exponent >= 4 && AddSeparator()) {
        out = GroupIntegerPart(out, exponent);
    }
    return out;
}

// An integer other than 0 that fits a long and has fewer decimal digits than asked is
// written exactly by mpfr_get_str, so its text comes from the machine integer at a
// fraction of the cost (a pasted expression writes hundreds of thousands of them).
bool WriteSmallInteger(mpfr_srcptr value, int digits, std::string& out) {
    // Zero, fractions and integers outside long take the full mpfr_get_str path.
    if (mpfr_zero_p(value) != 0 || mpfr_integer_p(value) == 0 ||
        mpfr_fits_slong_p(value, MPFR_RNDN) == 0) {
        return false;
    }
    return EqDigit::FormatWholeNumber(mpfr_get_si(value, MPFR_RNDN), digits, out);
}

// The display text of a finite, infinite or NaN value; see FormatNumber.
std::string DisplayText(mpfr_srcptr value, int digits) {
    // FormatWholeNumber also declines integers with as many digits as asked, so those are rounded
    // by MPFR.
    if (std::string small; WriteSmallInteger(value, digits, small)) {
        return small;
    }
    mpfr_exp_t exponent = 0;
    // Asks for exactly `digits` significant digits, so the text is `digits` characters long, plus
    // a leading '-' for negatives.
    char* converted =
        mpfr_get_str(nullptr, &exponent, 10, static_cast<size_t>(digits), value, MPFR_RNDN);
    if (converted == nullptr) {
        return Translate("Error");
    }
    std::string text(converted);
    mpfr_free_str(converted);

    // Trailing zeros are dropped but one character always stays. Zero comes back as all zeros and
    // becomes "0"; minus zero shrinks to "-".
    const std::string::size_type lastKept = text.find_last_not_of('0');
    text.erase(lastKept == std::string::npos ? 1
                                             : std::max<std::string::size_type>(lastKept + 1, 1));

    std::string sign;
    // A bare "-" is minus zero, which is shown as "0" without a sign.
    if (text == "-") {
        text = "0";
    } else if (text.size() > 1 && text[0] == '-' && mpfr_signbit(value) != 0) {
        sign = "-";
        text.erase(0, 1);
    }
    // For infinity the '-' held in `sign` is what prefixes the translated word.
    if (mpfr_inf_p(value) != 0) {
        return sign + Translate("Infinity");
    }
    if (mpfr_nan_p(value) != 0) {
        return Translate("Not A Number");
    }

    const double n = digits;
    const auto length = static_cast<double>(text.size());
    const auto e = static_cast<double>(exponent);
    // Scientific when the exponent reaches the digit count, or when the value is small and the
    // mantissa long. With 10 digits, 0.000001234 has e = -5 and length 4, which is not above 6, so
    // it stays fixed as "0.000001234"; 1e10 has e = 11 and is scientific.
    const bool scientific = std::abs(e) >= n || (e <= -0.4 * n && length > 0.6 * n);
    return sign + (scientific ? ScientificForm(text, exponent) : FixedForm(text, exponent));
}

} // namespace

EqDigit::EqDigit(const std::string& text) : text(text), isConstant(IsConstantName(text)) {}

// The value starts at +0. When `start` is null, nothing is read and `*end` receives null.
EqDigit::EqDigit(const char* start, const char** end) : value(NewMpfrValue()) {
    char* stop = const_cast<char*>(start);
    if (start != nullptr) {
        ReadDecimal(value.get(), start, &stop);
    }
    if (end != nullptr) {
        *end = stop;
    }
}

// A null value leaves the text "0", so the number is the lazy zero.
EqDigit::EqDigit(MpfrValue value) : value(std::move(value)) {
    if (this->value == nullptr) {
        text = "0";
    }
}

EqDigit::EqDigit(const EqDigit& other) {
    *this = other;
}

EqDigit::EqDigit(const EqDigit* other) {
    if (other != nullptr) {
        *this = *other;
    } else {
        text = "0";
    }
}

EqDigit::EqDigit(EqDigit&& other) noexcept = default;

EqDigit::~EqDigit() = default;

EqDigit& EqDigit::operator=(const EqDigit& other) {
    if (this != &other) {
        // A deep copy made by CopyMpfrValue, which rounds to the current default precision, not to
        // the source's.
        value = other.value != nullptr ? CopyMpfrValue(other.value.get()) : nullptr;
        text = other.text;
        isConstant = other.isConstant;
    }
    return *this;
}

EqDigit& EqDigit::operator=(EqDigit&& other) noexcept = default;

void EqDigit::SetText(const std::string& newText) {
    value.reset();
    text = newText;
    isConstant = IsConstantName(text);
}

void EqDigit::Clear() {
    value.reset();
    text.clear();
    isConstant = false;
}

mpfr_ptr EqDigit::Value() {
    if (value == nullptr) {
        // Constants are rebuilt whenever the value is missing, so "Rand" draws again after SetText
        // or Clear. An empty non-constant text parses as +0.
        value = isConstant ? ConstantValue(text) : ParseText(text);
        // Dropping the source makes ToString format from the value afterwards; constants keep
        // their name as their display text.
        if (!isConstant) {
            text.clear();
        }
    }
    return value.get();
}

std::string EqDigit::ToString(int digits) {
    // Cached text wins whatever `digits` is now, so the digit count of the first call sticks until
    // the text is dropped.
    if (!text.empty()) {
        return text;
    }
    if (value == nullptr) {
        return "";
    }
    text = FormatNumberString(value.get(), digits);
    return text;
}

MpfrValue EqDigit::ParseText(const std::string& source) {
    // The order matters: grouping separators and spaces go first, then literal dots when the
    // decimal separator differs, and only then is the decimal separator mapped to "." so that the
    // mapped dot survives. With grouping "." and decimal ",", "1.234,5" becomes "1234.5".
    std::string copy = source.empty() ? "0" : source;
    if (!source.empty()) {
        ReplaceAll(copy, GroupingSeparator(), "");
    }
    ReplaceAll(copy, " ", "");
    const std::string& decimal = DecimalSeparator();
    if (decimal != ".") {
        ReplaceAll(copy, ".", "");
    }
    ReplaceAll(copy, decimal, ".");

    MpfrValue parsed = NewMpfrValue();
    char* stop = nullptr;
    ReadDecimal(parsed.get(), copy.c_str(), &stop);
    return parsed;
}

void EqDigit::FormatNumber(mpfr_srcptr value, char* buffer, int digits) {
    if (buffer == nullptr) {
        return;
    }
    const std::string text = FormatNumberString(value, digits);
    // FormatNumberString has already cut the text to digits + 34 bytes, leaving room for the NUL.
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
}

bool EqDigit::FormatWholeNumber(long whole, int digits, std::string& out) {
    const unsigned long magnitude =
        whole < 0 ? 0UL - static_cast<unsigned long>(whole) : static_cast<unsigned long>(whole);
    const std::string decimal = std::to_string(magnitude);
    const auto length = static_cast<long>(decimal.size());
    // With 10 digits, 12345 is accepted, while 1234567890 is declined and goes on to scientific
    // form in DisplayText, matching what mpfr_get_str would give.
    if (whole == 0 || length >= ClampDigits(digits)) {
        return false;
    }
    out = whole < 0 ? "-" : "";
    // The exponent equals the digit count, so FixedForm only appends no zeros and applies
    // grouping.
    out += FixedForm(decimal, length);
    return true;
}

std::string EqDigit::FormatNumberString(mpfr_srcptr value, int digits) {
    if (value == nullptr) {
        return "";
    }
    const int count = ClampDigits(digits);
    std::string text = DisplayText(value, count);
    // Only digits + 35 bytes are promised, NUL included. Twenty digits always fit; a longer
    // text (many digits with long separators) is cut at a character boundary rather than
    // overrun.
    const auto capacity = static_cast<std::string::size_type>(count) + 35;
    std::string::size_type length = std::min(text.size(), capacity - 1);
    // Steps back while the cut falls on a UTF-8 continuation byte (10xxxxxx), so a multi-byte
    // separator is never split.
    while (length > 0 && length < text.size() &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    text.resize(length);
    return text;
}
