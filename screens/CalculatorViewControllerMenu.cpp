// The settings menu: its buttons, reported to analytics before they act, and the keys that open it.
#include "CalculatorViewController.h"

#include "AnalyticsTracker.h"
#include "DeploymentSettings.h"
#include "ModalEmailController.h"
#include "RatingPrompt.h"
#include "SettingKeys.h"
#include "SettingsPopoverShortcut.h"
#include "TutorialViewController.h"
#include "UrlOpener.h"

void CalculatorViewController::buttonPressedWithValue(const SettingKey* key) {
    if (key == &ShowHelpKey) {
        trackSettingsEvent(QStringLiteral("Show Tutorial"));
        TutorialViewController::showTutorialCompletionHandlerAnimated(
            this, [] { ui::ViewController::attemptRotationToDeviceOrientation(); }, true);
    } else if (key == &TellAFriendKey) {
        trackSettingsEvent(QStringLiteral("Share App"));
        m_ignoreKeyboardCheck = true;
        ModalEmailController::presentShareEmailAndCompletionHandler(
            this, [this] { m_ignoreKeyboardCheck = false; });
    } else if (key == &RateThisAppKey) {
        trackSettingsEvent(QStringLiteral("Rate This App"));
        if (m_ratingPrompt)
            m_ratingPrompt->rateApp();
    } else if (key == &LatestAppsKey) {
        trackSettingsEvent(QStringLiteral("View Latest Apps"));
        UrlOpener::current().openURL(DeploymentSettings::latestAppsLink());
    }
}

void CalculatorViewController::trackSettingsEvent(const QString& action) {
    if (AnalyticsTracker* tracker = AnalyticsTracker::defaultTracker())
        tracker->sendEvent(QStringLiteral("Settings"), action, std::nullopt, std::nullopt);
}
