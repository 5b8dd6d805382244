// What the screen does for the application: launches and the paid edition (through
// its CalculatorLaunch) and the recognition of result texts.
#include "CalculatorViewController.h"

#include "AlertView.h"
#include "CalculatorLaunch.h"
#include "Localization.h"

#include <array>

void CalculatorViewController::incrementLaunchCount() {
    m_launch->incrementLaunchCount();
}

void CalculatorViewController::checkForPaidVersion() {
    m_launch->checkForPaidVersion(this);
}

void CalculatorViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) {
    if (&alert == m_launch->paidVersionAlert())
        m_launch->paidVersionAnswered(index);
}

ui::AlertView* CalculatorViewController::paidVersionAlert() const {
    return m_launch->paidVersionAlert();
}

void CalculatorViewController::settingValueHasChangedForKey(const SettingKey&) {
    // Nothing on this screen depends on a setting as it changes; the tablet screen does.
}

bool CalculatorViewController::isValidResult(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto trimmed = [](QChar c) { return c == QLatin1Char('=') || c == QLatin1Char(' '); };
    while (first < last && trimmed(text[first]))
        ++first;
    while (last > first && trimmed(text[last - 1]))
        --last;
    const QString rest = text.mid(first, last - first);
    static const std::array<const char*, 4> errors = {"Invalid Equation", "Undefined",
                                                      "Mismatched Parenthesis", "Not A Number"};
    for (const char* error : errors)
        if (rest == Localization::localizedString(QString::fromLatin1(error)))
            return false;
    return true;
}
