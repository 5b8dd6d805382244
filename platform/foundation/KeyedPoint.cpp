/*
 * Archives a point as an NSValue of kind 1 with its "{x, y}" text, and decodes it back, refusing
 * other kinds and unreadable text. The text is written into a fixed stack buffer with
 * std::to_chars. It is read by a lenient parser that works on ASCII bytes directly, so the fast
 * list reader can use it without a QString.
 */
#include "KeyedPoint.h"

#include "KeyedArchiveError.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "PropertyValue.h"

#include <array>
#include <charconv>

namespace {

// Appends one coordinate with 17 significant digits; `end` leaves room for the rest.
char* appendCoordinate(char* out, char* end, double value) {
    // Seventeen significant digits in general format give back the exact double when read,
    // independent of locale. For example, 12.5 gives "12.5", 3 gives "3" and 0.1 gives
    // "0.10000000000000001".
    return std::to_chars(out, end, value, std::chars_format::general, 17).ptr;
}

} // namespace

KeyedPoint::KeyedPoint(QPointF point) : m_point(point) {}

QPointF KeyedPoint::point() const {
    return m_point;
}

QStringList KeyedPoint::classChain() const {
    return {QStringLiteral("NSValue"), QStringLiteral("NSObject")};
}

void KeyedPoint::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeInt32ForKey(kPointKind, kindKey());
    coder.encodeStringForKey(pointText(m_point), textKey());
}

std::any KeyedPoint::decode(KeyedUnarchiver& coder) {
    if (coder.decodeInt32ForKey(QStringLiteral("NS.special")) != kPointKind) {
        throw KeyedArchiveError("only NSValue points can be decoded");
    }
    const auto text = coder.decodeStringForKey(QStringLiteral("NS.pointval"));
    const auto point = text ? parsePointText(*text) : std::nullopt;
    if (!point) {
        throw KeyedArchiveError("malformed point value");
    }
    return *point;
}

QString KeyedPoint::pointText(QPointF point) {
    TextBuffer buffer;
    const std::string_view text = pointText(point, buffer);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::string_view KeyedPoint::pointText(QPointF point, TextBuffer& buffer) {
    char* const begin = buffer.data();
    // The longest text is 1 + 24 + 2 + 24 + 1 = 52 characters, well inside 64, so the coordinates
    // never reach `end`.
    char* const end = begin + buffer.size() - 1; // the closing brace always fits
    char* out = begin;
    *out++ = '{';
    out = appendCoordinate(out, end, point.x());
    *out++ = ',';
    *out++ = ' ';
    out = appendCoordinate(out, end, point.y());
    *out++ = '}';
    return {begin, std::size_t(out - begin)};
}

std::optional<QPointF> KeyedPoint::parsePointText(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    return parseAsciiPointText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::optional<QPointF> KeyedPoint::parseAsciiPointText(std::string_view text) {
    const char* cursor = text.data();
    const char* end = cursor + text.size();
    // The blanks QString::trimmed() takes away in ASCII.
    while (cursor < end && (*cursor == ' ' || (*cursor >= '\t' && *cursor <= '\r'))) {
        ++cursor;
    }
    if (cursor == end || *cursor != '{') {
        return std::nullopt;
    }
    ++cursor;
    const auto x = PropertyValue::parseLeadingDouble(cursor, end);
    // Any run of spaces and commas after x is skipped before y is read.
    while (cursor < end && (*cursor == ' ' || *cursor == ',')) {
        ++cursor;
    }
    // Nothing after y is checked, the closing brace included.
    const auto y = x ? PropertyValue::parseLeadingDouble(cursor, end) : std::nullopt;
    if (!y) {
        return std::nullopt;
    }
    return QPointF(*x, *y);
}
