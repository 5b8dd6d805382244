/*
 * Keeps two launch counters in the settings store and offers to open the paid edition through its
 * URL when the system can open that URL. checkForPaidVersion builds and shows an alert owned here.
 * The delegate must pass the answer back to paidVersionAnswered, which either counts a decline or
 * opens the paid edition and resets the decline count. After three declines the offer is no longer
 * shown.
 */
#include "CalculatorLaunch.h"

#include "AlertView.h"
#include "Localization.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SystemLog.h"
#include "UrlOpener.h"

namespace {

// Button indices as the alert reports them: Cancel is index 0 and the single Okay button is index
// 1.
enum PaidVersionAnswer { PaidVersionCancel = 0, PaidVersionOkay = 1 };

} // namespace

CalculatorLaunch::CalculatorLaunch() = default;
CalculatorLaunch::~CalculatorLaunch() = default;

void CalculatorLaunch::incrementLaunchCount() {
    const std::int32_t total = SettingsManager::getIntForSetting(LaunchCountKey);
    const std::int32_t forVersion = SettingsManager::getIntForSetting(launchCountForVersionKey());
    SettingsManager::setSettingWithInt(LaunchCountKey, total + 1);
    SettingsManager::setSettingWithInt(launchCountForVersionKey(), forVersion + 1);
    // The logged numbers are the ones read before the increment, so each is one below what is now
    // stored.
    SystemLog::write("Launch Count for this version is %d total launches is %d", forVersion, total);
}

void CalculatorLaunch::checkForPaidVersion(ui::AlertViewDelegate* delegate) {
    // Decline counts 0, 1 and 2 still show the offer; a third Cancel makes the count 3, and the
    // offer is not shown again.
    if (SettingsManager::getIntForSetting(CancelPressCountKey) > 2)
        return;
    // The offer is made only when this URL can be opened, which is taken to mean the paid edition
    // is installed.
    if (!UrlOpener::current().canOpenURL(QString::fromLatin1(paidEditionURL)))
        return;
    // Replaces any alert this object already holds.
    m_paidVersionAlert = std::make_unique<ui::AlertView>(
        Localization::localizedString(QStringLiteral("Paid Version")),
        Localization::localizedString(
            QStringLiteral("The paid version is installed. Would you like to open it?")),
        delegate, Localization::localizedString(QStringLiteral("Cancel")),
        std::vector<QString>{Localization::localizedString(QStringLiteral("Okay"))});
    m_paidVersionAlert->show();
}

void CalculatorLaunch::paidVersionAnswered(int index) {
    if (index == PaidVersionCancel) {
        SettingsManager::setSettingWithInt(
            CancelPressCountKey, SettingsManager::getIntForSetting(CancelPressCountKey) + 1);
    } else if (index == PaidVersionOkay) {
        UrlOpener::current().openURL(QString::fromLatin1(paidEditionURL));
        SettingsManager::setSettingWithInt(CancelPressCountKey, 0);
    }
}
