/*
 * Keeps calculator input within maxLength counted characters and pasted text within maxTextLength.
 * A key is judged by counting the pending expression, and it is tried on a copy of the calculator
 * only near the limit. Entered text is counted first, then applied, and rolled back from a saved
 * state if the result is too long. Every refusal calls tellTooLong, which shows an alert unless
 * one is already showing.
 */
#include "ExpressionLimit.h"

#include <AlertView.h>
#include <Calculator.h>
#include <EqEngine.h>
#include <Localization.h>

#include <array>
#include <string_view>
#include <vector>

namespace {

// Keys that only finish, clear or shorten the calculation (")" closes what was opened and
// is counted from the "(").
bool neverLengthens(const std::string& key) {
    static constexpr std::array<std::string_view, 10> finishing = {"=",  "AC", "C",  "<-", "D",
                                                                   "MC", ")",  "M+", "M-", "MS"};
    for (const std::string_view name : finishing)
        if (key == name)
            return true;
    return false;
}

qsizetype countedLength(const std::string& text) {
    return ExpressionLimit::countedLength(QString::fromStdString(text));
}

// The calculation as it would stand after the key, tried on a copy of the calculator.
std::string pendingAfter(Calculator& calculator, const std::string& key) {
    // The copy gets the current separators and the saved state; if loading fails, the unchanged
    // expression is returned, so the key is judged as adding nothing.
    Calculator copy(AddSeparator(), GroupingSeparator(), DecimalSeparator());
    if (!copy.Load(calculator.Save()))
        return calculator.PendingExpression();
    copy.Press(key);
    return copy.PendingExpression();
}

} // namespace

ExpressionLimit::ExpressionLimit() = default;

ExpressionLimit::~ExpressionLimit() = default;

QString ExpressionLimit::message() {
    return QStringLiteral("A calculation can be at most %1 characters long, not counting spaces "
                          "and thousands separators.")
        .arg(maxLength);
}

qsizetype ExpressionLimit::countedLength(QStringView text) {
    const QString grouping = QString::fromStdString(GroupingSeparator());
    qsizetype counted = 0;
    qsizetype open = 0;
    for (qsizetype at = 0; at < text.size() && text[at] != u'='; ++at) {
        if (!grouping.isEmpty() && text.sliced(at).startsWith(grouping)) {
            // The whole grouping separator is skipped; together with the loop's own increment, at
            // lands just past it.
            at += grouping.size() - 1;
            continue;
        }
        const QChar c = text[at];
        // Skipping low surrogates means a character outside the basic plane is counted once, by
        // its high surrogate.
        if (c.isSpace() || c.isLowSurrogate())
            continue;
        ++counted;
        if (c == u'(')
            ++open;
        else if (c == u')' && open > 0)
            --open;
    }
    // Each unclosed "(" counts one more for the ")" still to come: "(1+2" has 4 counted characters
    // and 1 open parenthesis, giving 5.
    return counted + open;
}

bool ExpressionLimit::allowsKey(Calculator& calculator, const std::string& key) {
    if (neverLengthens(key) || calculator.IsResultShown())
        return true;
    // Far from the limit no key can reach it; near it the key is tried on a copy.
    const qsizetype before = ::countedLength(calculator.PendingExpression());
    // The copy is tried only when adding maxKeyGrowth to the current count could pass maxLength.
    if (before + maxKeyGrowth <= maxLength ||
        ::countedLength(pendingAfter(calculator, key)) <= maxLength)
        return true;
    tellTooLong();
    return false;
}

bool ExpressionLimit::enterText(Calculator& calculator, QStringView text,
                                const std::function<void()>& input) {
    if (!allowsText(text))
        return false;
    // The state before input is saved so that an over-long result can be undone by loading it
    // back.
    const std::vector<char> before = calculator.Save();
    input();
    if (::countedLength(calculator.PendingExpression()) <= maxLength)
        return true;
    (void)calculator.Load(before);
    tellTooLong();
    return false;
}

bool ExpressionLimit::allowsTextSize(qsizetype size) {
    if (size <= maxTextLength)
        return true;
    tellTooLong();
    return false;
}

bool ExpressionLimit::allowsText(QStringView text) {
    if (!allowsTextSize(text.size()))
        return false;
    if (countedLength(text) <= maxLength)
        return true;
    tellTooLong();
    return false;
}

void ExpressionLimit::tellTooLong() {
    // An alert that is already showing is left in place rather than stacked with another.
    if (m_alert && m_alert->isShown())
        return;
    m_alert = std::make_unique<ui::AlertView>(
        Localization::localizedString(QStringLiteral("Too Long")),
        Localization::localizedString(message()), nullptr, QStringLiteral("Okay"));
    m_alert->show();
}
