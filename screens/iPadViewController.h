#pragma once

#include "CalculatorViewController.h"

#include <GestureRecognizerDelegate.h>

#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

class CompactScreenSwitch;
class PopoverSettingsViewController;
class SettingsHint;
class TabletTheme;
class TabletInterface;
class ThrobberViewController;

namespace ui {
class PopoverController;
enum class SwipeDirection;
} // namespace ui

// The calculator screen of the tablet: a leather organiser on a background texture that
// holds the standard and the scientific keypad in one place, one shown at a time by the
// orientation's mode setting and changed by a vertical swipe. It opens the settings in a
// popover from the organiser's ribbon, answers every setting change with the matching
// animation and analytics event, and keeps the background turned with the device.
class iPadViewController : public CalculatorViewController, public ui::GestureRecognizerDelegate {
public:
    explicit iPadViewController(std::unique_ptr<CalculatorInterface> interface);
    ~iPadViewController() override;

    // Life cycle.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    void syncUIWithSettings() override;

    // Settings.
    void initSettingsPopover() override;
    void showPopoverSettings(ui::Control& sender);
    void settingValueHasChangedForKey(const SettingKey& key) override;
    void buttonPressedWithValue(const SettingKey* key) override;
    // None before the view has loaded.
    [[nodiscard]] ui::PopoverController* settingsPopover() const { return m_settingsPopover.get(); }
    [[nodiscard]] PopoverSettingsViewController* settingsContent() const {
        return m_settingsContent.get();
    }

    // The calculator for the orientation, slid in from below (upward) or from above.
    void animateToCorrectCalculatorWithDurationForOrientation(float duration,
                                                              ui::InterfaceOrientation orientation);
    void animateToCorrectCalculatorWithDurationForOrientationWithUpwardDirection(
        float duration, ui::InterfaceOrientation orientation, bool upward);

    // Vertical swipes over the keypads change the orientation's calculator.
    void handleSwipeGesture(ui::GestureRecognizer& recognizer);
    [[nodiscard]] bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer,
                                                           ui::Touch& touch) override;

    // Rotation and size.
    void handleWillRotateDuration(ui::InterfaceOrientation orientation, double duration);
    void willAnimateRotationToInterfaceOrientationDuration(ui::InterfaceOrientation orientation,
                                                           double duration) override;
    void viewWillTransitionToSizeWithTransitionCoordinator(
        const QSizeF& size, ui::TransitionCoordinator& coordinator) override;
    void rotateBackgroundToInterface(ui::InterfaceOrientation orientation);
    // The compact screen shown over this one while the window is narrow.
    void checkIfNeedsCompactViewControllerForSize(const QSizeF& size);
    // Typed keys act on the compact screen while it shows.
    void compactScreenShown(bool shown);
    [[nodiscard]] CompactScreenSwitch& compactScreen() const { return *m_compactScreen; }
    void scaleForHighResDevices();
    // The background takes its start orientation once per process; tests start afresh.
    static void forgetBackgroundOrientation();

    // Typing opens the expression editor, but not over the settings.
    void hiddenTextDidChange() override;

    // The settings hint.
    void startTouchMeTimer();
    void destroyTouchMeTimer();
    [[nodiscard]] SettingsHint& settingsHint() const { return *m_hint; }

    // The organiser's colours and background.
    [[nodiscard]] TabletTheme* theme() const { return m_theme.get(); }
    [[nodiscard]] ThrobberViewController* throbber() const;

    static constexpr QSizeF settingsContentSize{420, 675};
    // Where the notes' typed text lies over the drawing.
    static constexpr QRectF notesTextFrame{29, 7, 227, 562};
    static constexpr double slideDuration = 0.5;
    // How far a calculator moves beyond its own height to be out of sight.
    static constexpr double offscreenDistance = 512;
    // A swipe counts from this far above to this far below a calculator.
    static constexpr double swipeZoneAbove = 100;
    static constexpr double swipeZoneBelow = 300;
    static constexpr double referenceSide = 1024;

protected:
    void preloadImages() override;

private:
    void addSwipeRecognizer(ui::SwipeDirection direction);
    void showTutorialOnce();
    void dismissSettingsPopover();
    [[nodiscard]] bool touchInSwipeZone(const ui::Touch& touch, ui::View* calculator) const;
    [[nodiscard]] ui::View* calculatorForOrientation(ui::InterfaceOrientation orientation);
    void moveOffscreenAbove(ui::View* calculator, double referenceY) const;
    // The tablet's interface file, which places the organiser.
    [[nodiscard]] TabletInterface* tabletInterface() const;

    bool m_isSwipingDown = false;
    std::unique_ptr<TabletTheme> m_theme;
    std::unique_ptr<SettingsHint> m_hint;
    std::unique_ptr<CompactScreenSwitch> m_compactScreen;
    // Declared before the popover, which refers to it and so goes first.
    std::unique_ptr<PopoverSettingsViewController> m_settingsContent;
    std::unique_ptr<ui::PopoverController> m_settingsPopover;
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};
