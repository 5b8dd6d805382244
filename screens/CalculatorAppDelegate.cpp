#include "CalculatorAppDelegate.h"

#include "CalculatorViewController.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "Window.h"

#include <algorithm>
#include <array>

namespace {

// Keeps a stored choice only when this edition offers it.
void resetUnlessOffered(const SettingKey& key, std::array<std::int32_t, 3> offered)
{
    const std::int32_t value = SettingsManager::getIntForSetting(key);
    if (std::find(offered.begin(), offered.end(), value) == offered.end())
        SettingsManager::setSettingWithInt(key, 0);
}

} // namespace

CalculatorAppDelegate::CalculatorAppDelegate(std::unique_ptr<ui::Window> window,
                                             std::unique_ptr<CalculatorViewController> viewController)
    : m_window(std::move(window))
    , m_pendingViewController(std::move(viewController))
    , m_viewController(m_pendingViewController.get())
{
}

CalculatorAppDelegate::~CalculatorAppDelegate() = default;

bool CalculatorAppDelegate::applicationDidFinishLaunching(ui::Application&)
{
    SettingsManager::setDefaults();
    validateSettings();
    m_viewController->incrementLaunchCount();
    m_viewController->initCalc();
    showRootViewController();
    m_viewController->checkForPaidVersion();
    return true;
}

void CalculatorAppDelegate::showRootViewController()
{
    m_window->setRootViewController(std::move(m_pendingViewController));
    m_window->makeKeyAndVisible();
    m_window->ensureSupportedOrientation();
}

void CalculatorAppDelegate::validateSettings()
{
    resetUnlessOffered(BackgroundTextureKey, {0, 1, 5});
    resetUnlessOffered(LeatherColorKey, {0, 1, 6});
}

void CalculatorAppDelegate::applicationWillResignActive(ui::Application&)
{
    m_viewController->persistState();
}

void CalculatorAppDelegate::applicationDidBecomeActive(ui::Application&)
{
    m_viewController->applicationBecameActive();
}

void CalculatorAppDelegate::applicationWillEnterForeground(ui::Application&)
{
    validateSettings();
    m_viewController->incrementLaunchCount();
    m_viewController->syncUIWithSettings();
    m_viewController->checkForPaidVersion();
}

void CalculatorAppDelegate::applicationWillTerminate(ui::Application&)
{
    m_viewController->persistState();
}

bool CalculatorAppDelegate::applicationOpenURL(ui::Application&, const QString& url)
{
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    if (colon <= 0 || url.left(colon).compare(QLatin1String(urlScheme), Qt::CaseInsensitive) != 0)
        return false;
    if (url.mid(colon + 1) == QLatin1String("//configureWidget"))
        m_viewController->showCustomizeWidgetView();
    return true;
}

ui::InterfaceOrientationMask CalculatorAppDelegate::applicationSupportedInterfaceOrientationsForWindow(ui::Application&,
                                                                                                     ui::Window*)
{
    return m_viewController->supportedInterfaceOrientations();
}
