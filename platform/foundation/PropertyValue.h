#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// How the typed getters of the defaults store read a stored value: numbers and
// their decimal text alike, the rest as the zero of the type.
class PropertyValue {
public:
    PropertyValue() = delete;

    [[nodiscard]] static bool isInteger(const QVariant& value);
    // Bools, integers and floating-point numbers.
    [[nodiscard]] static bool isNumber(const QVariant& value);
    // Numbers truncated toward zero; text read as a decimal integer (leading
    // blanks, a sign, digits up to the first other character; saturating).
    [[nodiscard]] static std::int64_t toInteger(const QVariant& value);
    // Non-zero numbers; text starting with Y, y, T, t or a non-zero digit.
    [[nodiscard]] static bool toBool(const QVariant& value);
    // Numbers; text read as a C-locale decimal number (0 when none).
    [[nodiscard]] static double toDouble(const QVariant& value);
    // Reads a C-locale decimal number after optional blanks and moves `cursor`
    // past it; none (cursor unchanged) when there is no number.
    [[nodiscard]] static std::optional<double> parseLeadingDouble(const char*& cursor,
                                                                  const char* end);
    // Text, or the text of a number.
    [[nodiscard]] static std::optional<QString> toString(const QVariant& value);
};
