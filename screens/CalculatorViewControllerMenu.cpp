// The settings menu: its buttons, reported to analytics before they act; the upgrade
// prompt that its paid-edition rows and the ad banner lead to.
#include "CalculatorViewController.h"

#include "AnalyticsTracker.h"
#include "Button.h"
#include "DeploymentSettings.h"
#include "ModalEmailController.h"
#include "RatingPrompt.h"
#include "SettingKeys.h"
#include "TutorialViewController.h"
#include "UpgradePopup.h"
#include "UrlOpener.h"
#include "ViewTab.h"

// Setting keys are matched by object address. Each branch reports its event before it acts, and an
// unmatched key does nothing.
void CalculatorViewController::buttonPressedWithValue(const SettingKey* key) {
    if (key == &ShowHelpKey) {
        trackSettingsEvent(QStringLiteral("Show Tutorial"));
        TutorialViewController::showTutorialCompletionHandlerAnimated(
            this, [] { ui::ViewController::attemptRotationToDeviceOrientation(); }, true);
    } else if (key == &TellAFriendKey) {
        trackSettingsEvent(QStringLiteral("Share App"));
        // The flag stays set while the share mail is presented and is cleared in its completion
        // handler.
        m_ignoreKeyboardCheck = true;
        ModalEmailController::presentShareEmailAndCompletionHandler(
            this, [this] { m_ignoreKeyboardCheck = false; });
    } else if (key == &RateThisAppKey) {
        trackSettingsEvent(QStringLiteral("Rate This App"));
        // With no rating prompt, the rating tap is only reported.
        if (m_ratingPrompt)
            m_ratingPrompt->rateApp();
    } else if (key == &LatestAppsKey) {
        trackSettingsEvent(QStringLiteral("View Latest Apps"));
        UrlOpener::current().openURL(DeploymentSettings::latestAppsLink());
    }
}

void CalculatorViewController::showUpgradePopup() {
    UpgradePopup::showPopupAnimatedWithDelegate(this, true, this);
    // Tab scaling stays off while the popup is up; upgradePopupDismissed turns it back on.
    setTabsScalingEnabled(false);
}

void CalculatorViewController::upgradePopupDismissed(std::int32_t result) {
    // The tabs are laid out again at once, with duration 0, for the current orientation.
    willAnimateRotationToInterfaceOrientationDuration(interfaceOrientation(), 0);
    setTabsScalingEnabled(true);
    trackScreenView();
    // Only results 1 and 2 go further; 2 hides the text-notes toggle and 1 shows it.
    if (result != 1 && result != 2)
        return;
    initSettingsPopover();
    if (m_outlets.bToggleTextNotes)
        m_outlets.bToggleTextNotes->setHidden(result == 2);
}

void CalculatorViewController::setTabsScalingEnabled(bool enabled) {
    for (ViewTab* tab : {m_outlets.vNotesTab, m_outlets.vLogTab})
        if (tab)
            tab->setIsScalingEnabled(enabled);
}

void CalculatorViewController::trackSettingsEvent(const QString& action,
                                                  const std::optional<QString>& label,
                                                  std::optional<std::int64_t> value) {
    // Without a default tracker the event is dropped.
    if (AnalyticsTracker* tracker = AnalyticsTracker::defaultTracker())
        tracker->sendEvent(QStringLiteral("Settings"), action, label, value);
}
