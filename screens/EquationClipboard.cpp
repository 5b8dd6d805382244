/*
 * Serves the expression label's clipboard with the equation parser. Every check and copy builds a
 * parser from the text, evaluates it and discards it. Nothing here keeps state between calls.
 */
#include "EquationClipboard.h"

#include "EqDigit.h"
#include "EqParser.h"
#include "Pasteboard.h"

namespace {

bool evaluates(const QString& text) {
    EqParser parser(text.toStdString());
    return parser.Evaluate();
}

} // namespace

bool EquationClipboard::canCopyEquation(const QString& equation) {
    return !equation.isEmpty() && evaluates(equation);
}

void EquationClipboard::copyEquation(const QString& equation) {
    if (equation.isEmpty())
        return;
    EqParser parser(equation.toStdString());
    // Evaluation can succeed without a result; nothing is copied then.
    if (!parser.Evaluate() || !parser.HasResult())
        return;
    ui::Pasteboard::general().setString(QStringLiteral("%1 = %2").arg(
        QString::fromStdString(parser.ToString()),
        QString::fromStdString(parser.Result()->ToString(resultDigits))));
}

bool EquationClipboard::canPasteEquation() {
    const std::optional<QString> text = pastedText();
    return text && evaluates(*text);
}

std::optional<QString> EquationClipboard::pastedText() {
    std::optional<QString> text = ui::Pasteboard::general().string();
    // An empty string counts as no text, so canPasteEquation is false for it.
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}
