#pragma once

#include <QString>

#include <optional>

// Copy and paste of an expression label: the expression is copied together with its
// result, and only a text that evaluates may be pasted into it. Each question and
// command evaluates the text with a parser of its own, made and dropped at once.
class EquationClipboard {
public:
    EquationClipboard() = delete;

    // Whether the label's text evaluates (false for no text).
    [[nodiscard]] static bool canCopyEquation(const QString& equation);
    // Puts "expression = result" on the general pasteboard when the text evaluates;
    // otherwise copies nothing.
    static void copyEquation(const QString& equation);
    // Whether the general pasteboard holds a text that evaluates.
    [[nodiscard]] static bool canPasteEquation();
    // The pasteboard's text, or nothing for no text or an empty one.
    [[nodiscard]] static std::optional<QString> pastedText();

    // Significant digits of the copied result.
    static constexpr int resultDigits = 20;
};
