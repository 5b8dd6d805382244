#pragma once

#include <NavigationControllerDelegate.h>
#include <ViewController.h>

class SettingsViewController;
namespace ui {
class NavigationController;
}

// The settings as the tablet shows them in a popover: a navigation container whose first
// screen is the settings list. Each screen reloads when the container shows it again, so
// coming back from a sub-screen shows the values chosen there.
class PopoverSettingsViewController : public ui::ViewController,
                                      public ui::NavigationControllerDelegate {
public:
    PopoverSettingsViewController();
    ~PopoverSettingsViewController() override;

    // None until the view has loaded. Both are owned through the container.
    [[nodiscard]] SettingsViewController* settingsController() const {
        return m_settingsController;
    }
    [[nodiscard]] ui::NavigationController* navigationController() const {
        return m_navigationController;
    }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    [[nodiscard]] bool
    shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const override;

    void navigationControllerWillShowViewControllerAnimated(ui::NavigationController& navigation,
                                                            ui::ViewController& controller,
                                                            bool animated) override;
    void navigationControllerDidShowViewControllerAnimated(ui::NavigationController& navigation,
                                                           ui::ViewController& controller,
                                                           bool animated) override;

private:
    SettingsViewController* m_settingsController = nullptr;
    ui::NavigationController* m_navigationController = nullptr;
};
