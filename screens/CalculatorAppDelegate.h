#pragma once

#include "ApplicationDelegate.h"

#include <QString>

#include <memory>

class AdSdkAccount;
class AlertRatingPromptPresenter;
class AnalyticsService;
class CalculatorViewController;
class RatingPrompt;
class SaveFailureAlerts;

namespace ui {
class Window;
}

// Starts the calculator and relays the application's life-cycle events to its screen.
// The window and the root screen controller are made by the caller, as an interface
// file would; the delegate puts the controller on screen during start-up.
class CalculatorAppDelegate : public ui::ApplicationDelegate {
public:
    static constexpr const char* urlScheme = "CalculatorOstrell";

    CalculatorAppDelegate(std::unique_ptr<ui::Window> window,
                          std::unique_ptr<CalculatorViewController> viewController);
    ~CalculatorAppDelegate() override;

    bool applicationDidFinishLaunching(ui::Application& application) override;
    void applicationWillResignActive(ui::Application& application) override;
    void applicationDidBecomeActive(ui::Application& application) override;
    void applicationWillEnterForeground(ui::Application& application) override;
    void applicationWillTerminate(ui::Application& application) override;
    // Links of the app's own scheme; every other scheme is refused.
    bool applicationOpenURL(ui::Application& application, const QString& url) override;
    [[nodiscard]] ui::InterfaceOrientationMask
    applicationSupportedInterfaceOrientationsForWindow(ui::Application&, ui::Window*) override;

    // Resets a background texture or leather colour this edition does not offer.
    static void validateSettings();

    [[nodiscard]] ui::Window& window() const { return *m_window; }
    [[nodiscard]] CalculatorViewController& viewController() const { return *m_viewController; }
    // The services set up at launch; none before it.
    [[nodiscard]] AnalyticsService* analyticsService() const { return m_analytics.get(); }
    [[nodiscard]] AdSdkAccount* adSdkAccount() const { return m_adAccount.get(); }
    [[nodiscard]] RatingPrompt* ratingPrompt() const { return m_ratingPrompt.get(); }
    [[nodiscard]] const SaveFailureAlerts* saveFailureAlerts() const {
        return m_saveFailureAlerts.get();
    }

private:
    void startAnalytics();
    void showRootViewController();
    void startAdSdk();
    void startRatingPrompt();

    std::unique_ptr<ui::Window> m_window;
    // Held here until start-up hands it to the window.
    std::unique_ptr<CalculatorViewController> m_pendingViewController;
    CalculatorViewController* m_viewController;
    std::unique_ptr<AnalyticsService> m_analytics;
    std::unique_ptr<SaveFailureAlerts> m_saveFailureAlerts;
    std::unique_ptr<AdSdkAccount> m_adAccount;
    std::unique_ptr<AlertRatingPromptPresenter> m_ratingPresenter;
    std::unique_ptr<RatingPrompt> m_ratingPrompt;
};
