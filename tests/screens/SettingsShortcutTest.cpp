// Ctrl+, opens the settings popover from the calculator window and closes it again.
#include "ScreenFixture.h"

#include <NavigationController.h>
#include <PopoverSettingsViewController.h>
#include <SettingsPopoverShortcut.h>
#include <SettingsViewController.h>

namespace {

class SettingsShortcutTest : public ScreenFixture {
protected:
    // sendKeyPress reports whether the shortcut was handled. The 1 s advance lets the popover
    // finish appearing or disappearing before anything is checked.
    bool pressCtrlComma() {
        const bool handled =
            ui::Application::shared().sendKeyPress(",", ui::KeyModifiers::Control, "");
        m_clock.advance(1.0);
        return handled;
    }
    [[nodiscard]] ui::PopoverController* popover() const { return shortcut().popover(); }
    // This dereferences the screen's shortcut without a null check, so it is only valid after
    // launch().
    [[nodiscard]] SettingsPopoverShortcut& shortcut() const { return *screen().settingsShortcut(); }
};

TEST_F(SettingsShortcutTest, OpensTheSettingsAndClosesThemAgain) {
    launch();
    ASSERT_TRUE(pressCtrlComma());
    ui::PopoverController* shown = popover();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isPopoverVisible());
    EXPECT_EQ(shown->popoverContentSize(), QSizeF(420, 675));
    PopoverSettingsViewController* settings = shortcut().settings();
    EXPECT_EQ(settings->navigationController()->topViewController(),
              settings->settingsController());

    // A second Ctrl+, closes the same popover. popover() still returns it afterwards, which is why
    // isPopoverVisible can be asked.
    ASSERT_TRUE(pressCtrlComma());
    EXPECT_FALSE(popover()->isPopoverVisible());
}

TEST_F(SettingsShortcutTest, AClickOutsideClosesItAndTheNextOpeningIsFresh) {
    launch();
    ASSERT_TRUE(pressCtrlComma());
    const PopoverSettingsViewController* first = shortcut().settings();
    // Began and Ended come at the same instant, at (100, 900) inside the 768×1024 window.
    m_delegate->window().sendTouch(ui::TouchPhase::Began, QPointF(100, 900), m_clock.now());
    m_delegate->window().sendTouch(ui::TouchPhase::Ended, QPointF(100, 900), m_clock.now());
    m_clock.advance(1.0);
    EXPECT_FALSE(popover()->isPopoverVisible());

    ASSERT_TRUE(pressCtrlComma());
    EXPECT_TRUE(popover()->isPopoverVisible());
    // The new settings controller must be a different object from the one the first opening made.
    EXPECT_NE(shortcut().settings(), first);
}

} // namespace
