#include "iPadViewController.h"

#include "AnalyticsTracker.h"
#include "PopoverController.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SettingsPopoverShortcut.h"

void iPadViewController::buttonPressedWithValue(const SettingKey* key) {
    CalculatorViewController::buttonPressedWithValue(key);
    if (key == &RemoveAdsKey)
        showUpgradeFromSettings(QStringLiteral("Download Paid Clicked"));
    else if (!key && !SettingsManager::getBoolForSetting(NeverShowUpgradeKey))
        // Only the paid edition's rows are disabled.
        showUpgradeFromSettings(QStringLiteral("Disabled Upgrade Button Clicked"));
}

void iPadViewController::showUpgradeFromSettings(const QString& action) {
    if (ui::PopoverController* popover = settingsShortcut()->popover();
        popover && popover->isPopoverVisible())
        popover->dismissPopoverAnimated(true);
    showUpgradePopup();
    if (AnalyticsTracker* tracker = AnalyticsTracker::defaultTracker())
        tracker->sendEvent(QStringLiteral("Settings"), action, std::nullopt, std::nullopt);
}
