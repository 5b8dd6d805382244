// What the screen does for the application: launch counts, the offer to open the
// paid edition and the recognition of result texts.
#include "CalculatorViewController.h"

#include "AlertView.h"
#include "Localization.h"
#include "ResultText.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SystemLog.h"
#include "TabletTheme.h"
#include "UrlOpener.h"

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

void CalculatorViewController::settingValueHasChangedForKey(const SettingKey& key) {
    if (m_theme)
        m_theme->settingValueHasChangedForKey(key);
}

bool CalculatorViewController::isValidResult(const QString& text) {
    return ResultText::isValidResult(text);
}
