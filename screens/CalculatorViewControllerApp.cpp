// What the screen does for the application: launches and the paid edition (through
// its CalculatorLaunch) and the recognition of result texts.
#include "CalculatorViewController.h"

#include "AlertView.h"
#include "CalculatorLaunch.h"
#include "ResultText.h"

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
    // The tablet screen answers the settings it shows.
}

bool CalculatorViewController::isValidResult(const QString& text) {
    return ResultText::isValidResult(text);
}
