// What the screen does for the application: launch counts, the offer to open the
// paid edition and the recognition of result texts.
#include "CalculatorViewController.h"

#include "AlertView.h"
#include "Localization.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SystemLog.h"
#include "UrlOpener.h"

#include <array>

namespace {

enum PaidVersionAnswer { PaidVersionCancel = 0, PaidVersionOkay = 1 };

} // namespace

void CalculatorViewController::incrementLaunchCount() {
    const std::int32_t total = SettingsManager::getIntForSetting(LaunchCountKey);
    const std::int32_t forVersion = SettingsManager::getIntForSetting(launchCountForVersionKey());
    SettingsManager::setSettingWithInt(LaunchCountKey, total + 1);
    SettingsManager::setSettingWithInt(launchCountForVersionKey(), forVersion + 1);
    SystemLog::write("Launch Count for this version is %d total launches is %d", forVersion, total);
}

void CalculatorViewController::checkForPaidVersion() {
    if (SettingsManager::getIntForSetting(CancelPressCountKey) > 2)
        return;
    if (!UrlOpener::current().canOpenURL(QString::fromLatin1(paidEditionURL)))
        return;
    m_paidVersionAlert = std::make_unique<ui::AlertView>(
        Localization::localizedString(QStringLiteral("Paid Version")),
        Localization::localizedString(
            QStringLiteral("The paid version is installed. Would you like to open it?")),
        this, Localization::localizedString(QStringLiteral("Cancel")),
        std::vector<QString>{Localization::localizedString(QStringLiteral("Okay"))});
    m_paidVersionAlert->show();
}

void CalculatorViewController::alertViewClickedButtonAtIndex(ui::AlertView&, int index) {
    if (index == PaidVersionCancel) {
        SettingsManager::setSettingWithInt(
            CancelPressCountKey, SettingsManager::getIntForSetting(CancelPressCountKey) + 1);
    } else if (index == PaidVersionOkay) {
        UrlOpener::current().openURL(QString::fromLatin1(paidEditionURL));
        SettingsManager::setSettingWithInt(CancelPressCountKey, 0);
    }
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
