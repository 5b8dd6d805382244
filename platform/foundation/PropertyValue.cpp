/*
 * Turns stored QVariant values into the integer, bool, double or string a getter wants, and
 * accepts both numbers and their decimal text. Each public converter checks for a QString first
 * and hands it to a text reader in the anonymous namespace. It then handles float and double, and
 * leaves other numeric kinds to QVariant's own conversions. Anything else gives the zero of the
 * type. Double text always goes through parseLeadingDouble, so the process locale never changes a
 * result.
 */
#include "PropertyValue.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

int typeOf(const QVariant& value) {
    return value.metaType().id();
}

bool isFloating(const QVariant& value) {
    return typeOf(value) == QMetaType::Float || typeOf(value) == QMetaType::Double;
}

// Skips only space, tab, newline and CR, takes one sign, then adds up digits until the first other
// character; the terminating NUL of the QByteArray ends both loops. So "42abc" gives 42 and "abc"
// gives 0. A magnitude past INT64_MAX returns the limit for the sign at once, so
// "-9223372036854775808" gives INT64_MIN.
std::int64_t integerFromText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const char* cursor = bytes.constData();
    while (*cursor == ' ' || *cursor == '\t' || *cursor == '\n' || *cursor == '\r') {
        ++cursor;
    }
    const bool negative = *cursor == '-';
    if (*cursor == '-' || *cursor == '+') {
        ++cursor;
    }
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    std::uint64_t magnitude = 0;
    for (; *cursor >= '0' && *cursor <= '9'; ++cursor) {
        magnitude = magnitude * 10 + std::uint64_t(*cursor - '0');
        if (magnitude > std::uint64_t(kMax)) {
            return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
        }
    }
    return negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
}

// Only the first character after trimming decides, or after an optional sign the first digit that
// is not 0: "Yes", "true" and "007" give true, while "0", "-0.5", "0.5", "no" and "" give false.
bool boolFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    const QChar first = trimmed.front();
    if (first == u'Y' || first == u'y' || first == u'T' || first == u't') {
        return true;
    }
    qsizetype i = (first == u'+' || first == u'-') ? 1 : 0;
    while (i < trimmed.size() && trimmed[i] == u'0') {
        ++i;
    }
    return i < trimmed.size() && trimmed[i] >= u'1' && trimmed[i] <= u'9';
}

// Characters after the number are ignored and text with no leading number reads as 0.0, e.g.
// "2.5kg" gives 2.5 and "kg" gives 0.0.
double doubleFromText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const char* cursor = bytes.constData();
    return PropertyValue::parseLeadingDouble(cursor, cursor + bytes.size()).value_or(0.0);
}

// The cast is only defined inside the int64 range, so NaN becomes 0 and out-of-range values take
// the nearest limit first. 2^63 is exactly representable as a double, unlike INT64_MAX. E.g. 1e19
// gives INT64_MAX and -3.9 gives -3.
std::int64_t truncated(double number) {
    if (std::isnan(number)) {
        return 0;
    }
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (number >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (number < -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(number);
}

} // namespace

bool PropertyValue::isInteger(const QVariant& value) {
    switch (typeOf(value)) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool PropertyValue::isNumber(const QVariant& value) {
    return typeOf(value) == QMetaType::Bool || isFloating(value) || isInteger(value);
}

std::int64_t PropertyValue::toInteger(const QVariant& value) {
    if (typeOf(value) == QMetaType::QString) {
        return integerFromText(value.toString());
    }
    if (isFloating(value)) {
        return truncated(value.toDouble());
    }
    // Bools come out as 0 or 1; an invalid or non-numeric QVariant gives 0.
    return isNumber(value) ? value.toLongLong() : 0;
}

bool PropertyValue::toBool(const QVariant& value) {
    if (typeOf(value) == QMetaType::QString) {
        return boolFromText(value.toString());
    }
    if (isFloating(value)) {
        // A float counts by any non-zero value, so 0.5 is true, while the text "0.5" reads as
        // false.
        return value.toDouble() != 0.0;
    }
    return isNumber(value) && value.toLongLong() != 0;
}

double PropertyValue::toDouble(const QVariant& value) {
    if (typeOf(value) == QMetaType::QString) {
        return doubleFromText(value.toString());
    }
    return isNumber(value) ? value.toDouble() : 0.0;
}

// A value that is neither text nor a number gives no string rather than an empty one. Doubles use
// the shortest text that reads back to the same value, so 0.1 gives "0.1", and true gives "1".
std::optional<QString> PropertyValue::toString(const QVariant& value) {
    if (typeOf(value) == QMetaType::QString) {
        return value.toString();
    }
    if (!isNumber(value)) {
        return std::nullopt;
    }
    if (isFloating(value)) {
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    return QString::number(value.toLongLong());
}

std::optional<double> PropertyValue::parseLeadingDouble(const char*& cursor, const char* end) {
    // Stored numbers are C-locale text whatever the process locale, so no strtod.
    const char* start = cursor;
    while (start < end && (*start == ' ' || *start == '\t' || *start == '\n' || *start == '\r')) {
        ++start;
    }
    // std::from_chars takes a '-' but not a '+', so the plus is skipped by hand; "+ 1" still
    // fails, since the blank after the sign is not skipped.
    if (start < end && *start == '+') {
        ++start;
    }
    double value = 0.0;
    const auto result = std::from_chars(start, end, value);
    if (result.ec != std::errc()) {
        return std::nullopt;
    }
    // The cursor moves only on success, to just past the number, and not to where the skipped
    // blanks ended.
    cursor = result.ptr;
    return value;
}
