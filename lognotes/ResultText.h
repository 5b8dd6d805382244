#pragma once

#include <QString>

// What a result text says once its "= " decoration is taken off, and whether it is a
// value or one of the engine's error texts (in their localised form).
class ResultText {
public:
    ResultText() = delete;

    // The text without "=" and " " at either end.
    [[nodiscard]] static QString trimmed(const QString& text);
    // False for "Invalid Equation", "Undefined", "Mismatched Parenthesis" and
    // "Not A Number", however decorated.
    [[nodiscard]] static bool isValidResult(const QString& text);
};
