/*
 * Starts the app and routes its lifecycle events. Launch resets stored choices this edition does
 * not offer, starts analytics, sets up the calculator, shows it in the window, then starts the ad
 * SDK and rating prompt. Foreground, resign, terminate and activation events pass to the view
 * controller, and only URLs of the app's own scheme are taken. The window owns the view controller
 * once it is shown; the delegate keeps a raw pointer to it.
 */
#include "CalculatorAppDelegate.h"

#include "AdSdkAccount.h"
#include "AlertRatingPromptPresenter.h"
#include "AnalyticsService.h"
#include "CalculatorViewController.h"
#include "DeploymentSettings.h"
#include "RatingPrompt.h"
#include "SaveFailureAlerts.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "UserDefaults.h"
#include "Window.h"

#include <algorithm>
#include <array>

namespace {

// Keeps a stored choice only when this edition offers it.
void resetUnlessOffered(const SettingKey& key, std::array<std::int32_t, 3> offered) {
    // A stored value outside the offered three is reset to 0; a background texture of 3 becomes 0.
    const std::int32_t value = SettingsManager::getIntForSetting(key);
    if (std::find(offered.begin(), offered.end(), value) == offered.end())
        SettingsManager::setSettingWithInt(key, 0);
}

} // namespace

// The raw pointer stays valid after ownership passes to the window, as long as the window keeps
// the controller.
CalculatorAppDelegate::CalculatorAppDelegate(
    std::unique_ptr<ui::Window> window, std::unique_ptr<CalculatorViewController> viewController)
    : m_window(std::move(window)), m_pendingViewController(std::move(viewController)),
      m_viewController(m_pendingViewController.get()) {}

CalculatorAppDelegate::~CalculatorAppDelegate() = default;

bool CalculatorAppDelegate::applicationDidFinishLaunching(ui::Application&) {
    m_saveFailureAlerts = std::make_unique<SaveFailureAlerts>();
    startAnalytics();
    // Nothing draws a status bar on the desktop, so the phone has none to hide.
    SettingsManager::setDefaults();
    validateSettings();
    m_viewController->incrementLaunchCount();
    m_viewController->initCalc();
    // The screen is shown before the rating prompt starts, since its presenter shows alerts in the
    // key window.
    showRootViewController();
    m_viewController->checkForPaidVersion();
    startAdSdk();
    startRatingPrompt();
    return true;
}

void CalculatorAppDelegate::startAnalytics() {
    m_analytics = std::make_unique<AnalyticsService>();
    m_analytics->setTrackUncaughtExceptions(true);
    m_analytics->setDispatchInterval(30);
    QueuedAnalyticsTracker& tracker =
        m_analytics->trackerWithTrackingId(DeploymentSettings::analyticsTrackingId());
    // Asks the tracker to anonymise IP addresses.
    tracker.set(QString::fromLatin1(AnalyticsTracker::kAnonymizeIpField), QStringLiteral("1"));
}

void CalculatorAppDelegate::startAdSdk() {
    m_adAccount = std::make_unique<AdSdkAccount>();
    m_adAccount->initializeWithAccountKey(DeploymentSettings::adSdkAccountKey());
}

void CalculatorAppDelegate::startRatingPrompt() {
    m_ratingPresenter = std::make_unique<AlertRatingPromptPresenter>();
    m_ratingPrompt =
        std::make_unique<RatingPrompt>(*m_ratingPresenter, UserDefaults::standardUserDefaults());
    // Configures the prompt and hands its pointer to the view controller before appLaunched, so a
    // prompt at launch uses these thresholds.
    RatingPrompt::Configuration configuration;
    configuration.appId = DeploymentSettings::appStoreId();
    configuration.daysUntilPrompt = 7;
    configuration.usesUntilPrompt = 8;
    configuration.significantEventsUntilPrompt = -1;
    configuration.daysBeforeReminding = 7;
    configuration.debug = false;
    m_ratingPrompt->configure(configuration);
    m_viewController->setRatingPrompt(m_ratingPrompt.get());
    m_ratingPrompt->appLaunched(true);
}

void CalculatorAppDelegate::showRootViewController() {
    // Ownership moves to the window; m_pendingViewController is empty afterwards.
    m_window->setRootViewController(std::move(m_pendingViewController));
    // The screen is first shown in an orientation it allows, never turned right after.
    m_window->ensureSupportedOrientation();
    m_window->makeKeyAndVisible();
}

void CalculatorAppDelegate::validateSettings() {
    // The offered textures 0, 1 and 5 are DefaultWood, ReclaimedElm and CrackedStone.
    resetUnlessOffered(BackgroundTextureKey, {0, 1, 5});
    resetUnlessOffered(LeatherColorKey, {0, 1, 6});
}

void CalculatorAppDelegate::applicationWillResignActive(ui::Application&) {
    m_viewController->persistState();
}

void CalculatorAppDelegate::applicationDidBecomeActive(ui::Application&) {
    m_viewController->applicationBecameActive();
}

void CalculatorAppDelegate::applicationWillEnterForeground(ui::Application&) {
    // Stored choices are checked again on every return to the foreground, not only at launch.
    validateSettings();
    // The rating prompt exists only once launch has finished.
    if (m_ratingPrompt)
        m_ratingPrompt->appEnteredForeground(true);
    m_viewController->incrementLaunchCount();
    m_viewController->syncUIWithSettings();
    m_viewController->checkForPaidVersion();
}

void CalculatorAppDelegate::applicationWillTerminate(ui::Application&) {
    m_viewController->persistState();
}

bool CalculatorAppDelegate::applicationOpenURL(ui::Application&, const QString& url) {
    // A URL with no colon, or one at the start, is rejected; the scheme is compared without regard
    // to case.
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    if (colon <= 0 || url.left(colon).compare(QLatin1String(urlScheme), Qt::CaseInsensitive) != 0)
        return false;
    // Any other path after a matching scheme is still accepted, but does nothing.
    if (url.mid(colon + 1) == QLatin1String("//configureWidget"))
        m_viewController->showCustomizeWidgetView();
    return true;
}

ui::InterfaceOrientationMask
CalculatorAppDelegate::applicationSupportedInterfaceOrientationsForWindow(ui::Application&,
                                                                          ui::Window*) {
    // The window's allowed orientations are whatever the calculator screen allows.
    return m_viewController->supportedInterfaceOrientations();
}
