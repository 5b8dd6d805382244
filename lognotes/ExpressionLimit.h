#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <string>

class Calculator;

namespace ui {
class AlertView;
}

// The longest calculation the app keeps. Input that would make a calculation longer is
// refused where it enters (a key, a paste, the log's entries, the editors) with one alert,
// so that the saved files never outgrow the sizes their readers accept: those sizes are
// derived from these lengths.
class ExpressionLimit {
public:
    // Characters of a calculation as the log shows it, not counting spaces and digit
    // grouping separators, and with a ")" for each "(" left open ("=" closes them). So a
    // text counts the same typed, pasted or taken from the log.
    static constexpr qsizetype maxLength = 2048;
    // The longest text that can hold a calculation of maxLength: the calculator writes a
    // space on each side of an operator and a separator in every three digits, and the
    // editors spell "π" as "pi". A longer text is refused before any of it is read.
    static constexpr qsizetype maxTextLength = 4 * maxLength;
    // The most one key adds to a calculation: a number at 20 digits with its exponent, or
    // a function's name and its parentheses, with the operator before it.
    static constexpr qsizetype maxKeyGrowth = 64;
    // The longest expression the log is handed or keeps: one the calculator wrote, or an
    // edited text that does not evaluate, kept as typed.
    static constexpr qsizetype maxLoggedLength = maxTextLength;

    ExpressionLimit();
    ~ExpressionLimit();
    ExpressionLimit(const ExpressionLimit&) = delete;
    ExpressionLimit& operator=(const ExpressionLimit&) = delete;

    // The characters the limit counts in a text, up to its first "=" (what comes after it
    // takes no part in the calculation).
    [[nodiscard]] static qsizetype countedLength(QStringView text);

    // False (and the alert) when the key would make the calculation longer than the limit.
    // A key after a result starts from the result and is always taken.
    [[nodiscard]] bool allowsKey(Calculator& calculator, const std::string& key);
    // Hands `text` to the calculator through `input` when the text and the calculation it
    // makes fit the limit; otherwise leaves the calculator as it was and tells the user.
    // A text too long is refused before `input` runs.
    bool enterText(Calculator& calculator, QStringView text, const std::function<void()>& input);
    // False (and the alert) for a text longer than maxTextLength, told without reading it.
    [[nodiscard]] bool allowsTextSize(qsizetype size);
    // False (and the alert) for a text that holds more than the limit.
    [[nodiscard]] bool allowsText(QStringView text);

    [[nodiscard]] const ui::AlertView* alert() const { return m_alert.get(); }
    static QString message();

private:
    void tellTooLong();

    std::unique_ptr<ui::AlertView> m_alert;
};
