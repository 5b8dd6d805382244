#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

class Calculator;

namespace ui {
class AlertView;
}

// The longest calculation the app keeps. Input that would make the expression longer is
// refused where it enters (a key, a paste, the log's entries, the editors) with one alert,
// so that the saved files never outgrow the sizes their readers accept: those sizes are
// derived from these lengths.
class ExpressionLimit {
public:
    // Characters (UTF-16 code units) of the expression as the calculator writes it.
    static constexpr qsizetype maxLength = 4096;
    // The most one accepted key adds: a number at 20 digits with its separators and
    // exponent, or a function's name and its parenthesis, with the operator before it.
    static constexpr qsizetype maxKeyGrowth = 64;
    // The longest expression the log is handed: "=" closes every open parenthesis, which
    // at most doubles it.
    static constexpr qsizetype maxLoggedLength = 2 * (maxLength + maxKeyGrowth);

    ExpressionLimit();
    ~ExpressionLimit();
    ExpressionLimit(const ExpressionLimit&) = delete;
    ExpressionLimit& operator=(const ExpressionLimit&) = delete;

    // False (and the alert) when the expression is at its limit and the key would add to it.
    [[nodiscard]] bool allowsKey(Calculator& calculator, const std::string& key);
    // Runs `input`, which hands a text to the calculator; undoes it and tells the user
    // when the expression came out too long.
    bool enterText(Calculator& calculator, const std::function<void()>& input);
    // False (and the alert) for an edited expression longer than the limit.
    [[nodiscard]] bool allowsExpression(const QString& expression);

    [[nodiscard]] const ui::AlertView* alert() const { return m_alert.get(); }
    static QString message();

private:
    void tellTooLong();

    std::unique_ptr<ui::AlertView> m_alert;
};
