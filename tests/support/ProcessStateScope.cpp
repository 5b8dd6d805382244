/*
 * Gives each test a fresh temporary home folder and puts the process-wide state of every linked
 * library back to fixed starting values, on entry and again on exit. The constructor saves the
 * current home override, points it at a new temporary folder, then resets. The destructor resets,
 * restores the saved override and deletes the folder. Each reset group compiles to nothing unless
 * its library's header is found.
 */
#include "ProcessStateScope.h"

#include "TemporaryFolder.h"

// Each part is reset only where the test program links it: its headers are then visible.
#if __has_include("RunLoop.h")
#define CALC_RESET_FOUNDATION 1
#include "NotificationCenter.h"
#include "RunLoop.h"
#include "UserDefaults.h"
#endif
#if __has_include("Application.h")
#define CALC_RESET_UI 1
#include "Animator.h"
#include "Application.h"
#include "Bundle.h"
#include "Device.h"
#include "Image.h"
#include "MenuController.h"
#include "Screen.h"
#include "UrlOpener.h"
#include <QClipboard>
#include <QGuiApplication>
#endif
#if __has_include("AnalyticsTracker.h")
#define CALC_RESET_SERVICES 1
#include "AnalyticsTracker.h"
#endif
#if __has_include("SettingsManager.h")
#define CALC_RESET_SETTINGS 1
#include "SettingsManager.h"
#include "SystemVersion.h"
#endif
#if __has_include("KeyClick.h")
#define CALC_RESET_SCREENS 1
#include "KeyClick.h"
#include "LocaleSeparatorCache.h"
#include "TutorialViewController.h"
#include "iPadViewController.h"
#include "iPhoneViewController.h"
#endif
#if __has_include("EqEngine.h")
#define CALC_RESET_ENGINE 1
#include "EqEngine.h"
#include <mpfr.h>
#endif
#if __has_include("MobileConfig.h")
#define CALC_RESET_ADS 1
#include "MobileConfig.h"
#include "UpgradePopup.h"
#endif

#include <system_error>

namespace {

void resetFoundation() {
#ifdef CALC_RESET_FOUNDATION
    // Queued work is discarded rather than run, so nothing one test queued runs in the next.
    RunLoop::main().discardPending();
    NotificationCenter::defaultCenter().removeAllObservers();
    // Drops the loaded stores, so the next read comes from files under the current home.
    UserDefaults::resetStandardUserDefaults();
#endif
}

void resetUi() {
#ifdef CALC_RESET_UI
    ui::Animator::shared().discardAll();
    ui::MenuController::shared().setMenuVisibleAnimated(false, false);
    ui::MenuController::shared().setMenuItems({});
    ui::Application::shared().reset();
    // Every test sees the same device: a tablet profile in portrait on a screen of scale 2.
    ui::Device::current().setProfile(ui::DeviceProfile::tablet());
    ui::Device::current().setOrientation(ui::DeviceOrientation::Portrait);
    ui::Screen::main().setScale(2.0);
    ui::Bundle::main().setResourceDirectory(QString());
    ui::Image::clearCache();
    UrlOpener::setCurrent(nullptr);
    // The clipboard exists only under a QGuiApplication, so a plain core application skips it.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->clear();
#endif
}

void resetServicesAndSettings() {
#ifdef CALC_RESET_SERVICES
    AnalyticsTracker::setDefaultTracker(nullptr);
#endif
#ifdef CALC_RESET_SETTINGS
    SettingsManager::setSettingObserver(nullptr);
    // Tests start at 9.0, where settings live in the app-group suite.
    SystemVersion::setText(QStringLiteral("9.0"));
#endif
}

void resetScreens() {
#ifdef CALC_RESET_SCREENS
    forgetCachedSeparators();
    KeyClick::forget();
    iPadViewController::forgetBackgroundOrientation();
    iPhoneViewController::forgetOneTimeLayout();
    TutorialViewController::forgetAll();
#endif
}

void resetEngine() {
#ifdef CALC_RESET_ENGINE
    // The working precision is set before any number exists, as the calculator does;
    // numbers start in the classic format.
    mpfr_set_default_prec(256);
    SetSeparators(true, ",", ".");
#endif
}

void resetAds() {
#ifdef CALC_RESET_ADS
    MobileConfig::forgetSharedConfig();
    UpgradePopup::forgetAll();
#endif
}

} // namespace

// The previous override is captured in the initialiser list before setAppHomeOverride replaces it,
// and the destructor puts it back.
ProcessStateScope::ProcessStateScope()
    : m_previousHome(appHomeOverride()), m_home(makeTemporaryFolder("calc-test")) {
    setAppHomeOverride(m_home.string());
    resetProcessState();
}

ProcessStateScope::~ProcessStateScope() {
    // State is reset while the test's home is still current, before the old home returns and the
    // folder is deleted.
    resetProcessState();
    setAppHomeOverride(m_previousHome);
    std::error_code ignored; // a folder left behind in /tmp harms no later test
    std::filesystem::remove_all(m_home, ignored);
}

void ProcessStateScope::resetProcessState() {
    resetFoundation();
    resetUi();
    resetServicesAndSettings();
    resetScreens();
    resetEngine();
    resetAds();
}
