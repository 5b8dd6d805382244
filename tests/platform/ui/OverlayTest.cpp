/*
 * Drives popovers, action sheets, alerts and the shared edit menu through the fixture's window
 * with simulated taps, Escape key presses and a manual clock. Each test checks what an overlay
 * reports to its delegate and what it leaves in the window afterwards. Small delegate and
 * responder classes record every call they receive in counters or vectors, and the tests compare
 * whole sequences. Time moves only when m_clock.advance is called, so each animated show or
 * dismissal is followed by an advance of the matching duration before its result is read. Once an
 * overlay is gone, several checks expect the window to be back to a single subview.
 */
#include "ScreenFixture.h"

#include "ActionSheet.h"
#include "ActionSheetDelegate.h"
#include "AlertView.h"
#include "AlertViewDelegate.h"
#include "ChoiceButton.h"
#include "EditAction.h"
#include "MenuBarView.h"
#include "MenuController.h"
#include "PopoverController.h"
#include "PopoverControllerDelegate.h"
#include "PopoverFrameView.h"

#include "NotificationCenter.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui;

// Content whose only behaviour is a 600 by 200 preferred size, which the first test reads back
// from the content view's bounds once the popover is up.
class Content : public ViewController {
public:
    [[nodiscard]] QSizeF preferredContentSize() const override { return {600, 200}; }
};

// Popover delegate whose reply to the should-dismiss question is set by the test; it counts how
// often it is asked and how often a dismissal is reported.
class Asked : public PopoverControllerDelegate {
public:
    bool popoverControllerShouldDismissPopover(PopoverController&) override {
        ++asked;
        return answer;
    }
    void popoverControllerDidDismissPopover(PopoverController&) override { ++dismissed; }

    // Starts false, so the first outside tap in the test is refused and the popover stays up.
    bool answer = false;
    int asked = 0;
    int dismissed = 0;
};

class OverlayTest : public ScreenFixture {
protected:
    // Converts the centre of the view's bounds with a null target view, giving the point tap needs
    // to hit that view through the window.
    [[nodiscard]] QPointF centreOf(const View* view) const {
        return view->convertPointToView(view->bounds().center(), nullptr);
    }
};

TEST_F(OverlayTest, APopoverClosesOnAnOutsideTouchOnlyWhenItsDelegateAgrees) {
    Content content;
    Asked delegate;
    PopoverController popover(&content);
    popover.setDelegate(&delegate);
    popover.presentPopoverFromRectInView(QRectF(300, 100, 50, 40), m_root->view(),
                                         PopoverArrowDirection::Up, true);
    // The presentation is animated, so the fade has to finish before visibility and layout are
    // checked.
    m_clock.advance(PopoverController::fadeDuration);
    ASSERT_TRUE(popover.isPopoverVisible());
    EXPECT_TRUE(content.isVisible());
    EXPECT_EQ(popover.popoverArrowDirection(), PopoverArrowDirection::Up);
    EXPECT_EQ(content.view()->bounds().size(), QSizeF(600, 200));
    // Below the rectangle, arrow at its centre.
    EXPECT_EQ(popover.frameView()->frame().top(), 140);

    // (700, 900) lies outside the popover; with answer still false the delegate is asked once and
    // refuses.
    tap({700, 900});
    EXPECT_EQ(delegate.asked, 1);
    EXPECT_TRUE(popover.isPopoverVisible());

    tap(centreOf(content.view())); // inside: nobody is asked
    EXPECT_EQ(delegate.asked, 1);

    delegate.answer = true;
    // Now the delegate agrees: asked becomes 2 and the dismissal is reported at once, before the
    // fade has run.
    tap({700, 900});
    EXPECT_EQ(delegate.asked, 2);
    EXPECT_EQ(delegate.dismissed, 1);
    // The popover only counts as hidden, and its content as detached, after the fade-out finishes.
    m_clock.advance(PopoverController::fadeDuration);
    EXPECT_FALSE(popover.isPopoverVisible());
    EXPECT_EQ(content.view()->superview(), nullptr);
    EXPECT_FALSE(content.isVisible());

    // Closing by code tells the delegate nothing.
    popover.presentPopoverFromRectInView(QRectF(300, 100, 50, 40), m_root->view(),
                                         PopoverArrowDirection::Any, false);
    // Shown and dismissed without animation, so no clock advance is needed before the checks.
    popover.dismissPopoverAnimated(false);
    EXPECT_EQ(delegate.dismissed, 1);
    EXPECT_EQ(m_window.subviews().size(), 1u);
}

TEST_F(OverlayTest, APopoverContentFollowsItsPanelAndTheOverlayFollowsTheWindow) {
    Content content;
    PopoverController popover(&content);
    popover.presentPopoverFromRectInView(QRectF(300, 100, 50, 40), m_root->view(),
                                         PopoverArrowDirection::Up, false);
    // Resizing after presenting is animated; after one fade the content view fills the new 400 by
    // 300 size from the origin.
    popover.setPopoverContentSize({400, 300}, true);
    m_clock.advance(PopoverController::fadeDuration);
    EXPECT_EQ(content.view()->frame(), QRectF(0, 0, 400, 300));

    // Rotating to portrait with a zero duration; the overlay, the window's last subview, is
    // expected to match the new 500 by 1024 bounds after a zero clock advance.
    m_window.transitionToSize({500, 1024}, InterfaceOrientation::Portrait, 0);
    m_clock.advance(0);
    EXPECT_EQ(m_window.subviews().back()->frame(), QRectF(0, 0, 500, 1024));
    popover.dismissPopoverAnimated(false);
}

// Action sheet delegate that appends every clicked and dismissed index in order, so the tests
// compare whole sequences.
struct SheetReport : ActionSheetDelegate {
    void actionSheetClickedButtonAtIndex(ActionSheet&, int index) override {
        clicked.push_back(index);
    }
    void actionSheetDidDismissWithButtonIndex(ActionSheet&, int index) override {
        dismissed.push_back(index);
    }
    std::vector<int> clicked;
    std::vector<int> dismissed;
};

TEST_F(OverlayTest, ActionSheetIndicesDisabledButtonsAndOutsideTouches) {
    SheetReport report;
    auto sheet = std::make_unique<ActionSheet>(QStringLiteral("Notes"), &report);
    // addButtonWithTitle returns the new button's index, counting up from zero in the order of
    // adding.
    EXPECT_EQ(sheet->addButtonWithTitle(QStringLiteral("Erase")), 0);
    EXPECT_EQ(sheet->addButtonWithTitle(QStringLiteral("Undo")), 1);
    EXPECT_EQ(sheet->addButtonWithTitle(QStringLiteral("Cancel")), 2);
    sheet->setDestructiveButtonIndex(0);
    sheet->setCancelButtonIndex(2);
    sheet->setActionSheetStyle(ActionSheetStyle::BlackOpaque);
    EXPECT_EQ(sheet->buttonAtIndex(0)->role(), ChoiceRole::Destructive);
    EXPECT_EQ(sheet->buttonAtIndex(2)->role(), ChoiceRole::Cancel);
    // The buttons follow the title label among the subviews, in index order.
    EXPECT_EQ(sheet->subviews()[2], sheet->buttonAtIndex(1));

    // Shown from a rect near the bottom-left, animated, so the clock is advanced by the sheet's
    // duration.
    sheet->showFromRectInView(QRectF(20, 900, 40, 40), m_root->view(), true);
    m_clock.advance(ActionSheet::duration);
    EXPECT_TRUE(sheet->buttonAtIndex(2)->isHidden()); // no cancel button on a tablet
    // A disabled button swallows the tap: nothing is reported and the sheet stays shown.
    sheet->buttonAtIndex(1)->setEnabled(false);
    tap(centreOf(sheet->buttonAtIndex(1)));
    EXPECT_TRUE(report.clicked.empty());
    EXPECT_TRUE(sheet->isShown());
    // Tapping Erase reports a click at 0 and, once the animation is over, a dismissal at 0.
    tap(centreOf(sheet->buttonAtIndex(0)));
    m_clock.advance(ActionSheet::duration);
    EXPECT_EQ(report.clicked, std::vector<int>{0});
    EXPECT_EQ(report.dismissed, std::vector<int>{0});
    EXPECT_FALSE(sheet->isShown());

    // Without a cancel button a touch outside reports −1.
    auto plain = std::make_unique<ActionSheet>(QString(), &report);
    (void)plain->addButtonWithTitle(QStringLiteral("Copy"));
    plain->showFromRectInView(QRectF(20, 900, 40, 40), m_root->view(), false);
    tap({700, 100});
    m_clock.advance(ActionSheet::duration);
    // report is shared with the first sheet, so its earlier 0 stays ahead of the new -1.
    EXPECT_EQ(report.dismissed, (std::vector<int>{0, -1}));
    EXPECT_EQ(m_window.subviews().size(), 1u);

    // Escape closes a shown sheet as a touch outside does, and only a shown one.
    plain->showFromRectInView(QRectF(20, 900, 40, 40), m_root->view(), false);
    // sendKeyPress returns true because the shown sheet handles Escape.
    EXPECT_TRUE(
        Application::shared().sendKeyPress(KeyCommand::inputEscape, KeyModifiers::None, ""));
    m_clock.advance(ActionSheet::duration);
    EXPECT_EQ(report.dismissed, (std::vector<int>{0, -1, -1}));
    // Closing the sheet also gives up its first-responder status.
    EXPECT_FALSE(plain->isFirstResponder());
    EXPECT_FALSE(
        Application::shared().sendKeyPress(KeyCommand::inputEscape, KeyModifiers::None, ""));
}

TEST_F(OverlayTest, OnAPhoneTheCancelButtonSitsApartAtTheBottom) {
    // Device::current() is shared state; the tablet profile is put back at the end, and EXPECT
    // failures do not stop the test before that line.
    Device::current().setProfile(DeviceProfile::phone());
    SheetReport report;
    ActionSheet sheet(QStringLiteral("Log"), &report);
    (void)sheet.addButtonWithTitle(QStringLiteral("Copy"));
    // The index returned for the second button, 1, becomes the cancel index.
    sheet.setCancelButtonIndex(sheet.addButtonWithTitle(QStringLiteral("Cancel")));
    sheet.showFromRectInView(QRectF(20, 900, 40, 40), m_root->view(), false);
    EXPECT_FALSE(sheet.buttonAtIndex(1)->isHidden());
    EXPECT_GT(sheet.buttonAtIndex(1)->frame().top(), sheet.buttonAtIndex(0)->frame().bottom());
    // On the phone the sheet sits at the bottom of the 1024-point window with an 8-point gap.
    EXPECT_NEAR(sheet.frame().bottom(), 1024 - 8, 0.01);
    tap(centreOf(sheet.buttonAtIndex(1)));
    m_clock.advance(ActionSheet::duration);
    EXPECT_EQ(report.dismissed, std::vector<int>{1});
    Device::current().setProfile(DeviceProfile::tablet());
}

TEST_F(OverlayTest, SheetsWithoutButtonsOrDestroyedWhileShownLeaveNoTrace) {
    SheetReport report;
    auto empty = std::make_unique<ActionSheet>(QStringLiteral("Nothing"), &report);
    // With no buttons, cancel index 3 is out of range, so cancelButtonIndex reads back -1.
    empty->setCancelButtonIndex(3);
    empty->setDestructiveButtonIndex(0);
    EXPECT_EQ(empty->cancelButtonIndex(), -1);
    empty->showFromRectInView(QRectF(20, 900, 40, 40), m_root->view(), true);
    tap({700, 100});
    // A one-unit advance is enough here for the animated dismissal to report -1.
    m_clock.advance(1);
    EXPECT_EQ(report.dismissed, std::vector<int>{-1});

    empty->showFromRectInView(QRectF(20, 900, 40, 40), m_root->view(), true);
    // Destroying a sheet while it is shown must remove it from the window and report no second
    // dismissal.
    empty.reset();
    m_clock.advance(1);
    EXPECT_EQ(m_window.subviews().size(), 1u);
    EXPECT_EQ(report.dismissed.size(), 1u);
}

// Alert delegate that records each dismissal index and the title the alert gives for it.
struct AlertReport : AlertViewDelegate {
    void alertViewDidDismissWithButtonIndex(AlertView& alert, int index) override {
        indices.push_back(index);
        titles.push_back(alert.buttonTitleAtIndex(index).toStdString());
    }
    std::vector<int> indices;
    std::vector<std::string> titles;
};

TEST_F(OverlayTest, AnAlertReportsTheIndexOfItsButton) {
    AlertReport report;
    AlertView alert(QStringLiteral("Error"),
                    QStringLiteral("Email is not configured on this device"), &report,
                    QStringLiteral("Close"), {QStringLiteral("Retry"), QStringLiteral("Settings")});
    // The cancel title given on its own becomes index 0; the other titles follow as 1 and 2.
    EXPECT_EQ(alert.cancelButtonIndex(), 0);
    EXPECT_EQ(alert.numberOfButtons(), 3);
    alert.show();
    m_clock.advance(AlertView::duration);
    EXPECT_TRUE(alert.isShown());
    tap({5, 5}); // outside: nothing
    EXPECT_TRUE(alert.isShown());
    // Index 2 is the second of the other titles, so the reported title is Settings.
    tap(centreOf(alert.buttonAtIndex(2)));
    m_clock.advance(AlertView::duration);
    EXPECT_EQ(report.indices, std::vector<int>{2});
    EXPECT_EQ(report.titles, std::vector<std::string>{"Settings"});
    EXPECT_EQ(m_window.subviews().size(), 1u);
}

// A responder that can paste and do one action of its own, when allowed.
class Target : public View {
public:
    using View::View;
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformActionWithSender(const std::string& action, const void*) const override {
        // useExpression: is never allowed here, so that item can never be offered.
        return (action == EditAction::paste && canPaste) || (action == "useResult:" && canUse);
    }
    bool performActionWithSender(const std::string& action, const void*) override {
        performed.push_back(action);
        return true;
    }
    bool canPaste = true;
    bool canUse = false;
    std::vector<std::string> performed;
};

TEST_F(OverlayTest, TheEditMenuOffersOnlyWhatTheFirstResponderAllows) {
    // Placed at (100, 300, 200, 50) in the root view and made first responder, so the menu asks it
    // which actions it allows.
    auto* target = m_root->view()->addSubview(std::make_unique<Target>(QRectF(100, 300, 200, 50)));
    ASSERT_TRUE(target->becomeFirstResponder());
    std::vector<std::string> notes;
    // Both observers use &notes as their token, so the single removeObserver call at the end
    // removes both.
    NotificationCenter::defaultCenter().addObserverForName(
        &notes, UIMenuControllerDidShowMenuNotification,
        [&](const Notification&) { notes.push_back("show"); });
    NotificationCenter::defaultCenter().addObserverForName(
        &notes, UIMenuControllerDidHideMenuNotification,
        [&](const Notification&) { notes.push_back("hide"); });
    MenuController& menu = MenuController::shared();
    menu.setMenuItems({{QStringLiteral("Use Expression"), "useExpression:"},
                       {QStringLiteral("Use Result"), "useResult:"}});
    menu.setTargetRectInView(target->bounds(), target);

    std::vector<QString> titles;
    for (const MenuItem& item : menu.offeredItems())
        titles.push_back(item.title);
    // With only paste allowed, the single item offered is Paste, not one of the custom items.
    EXPECT_EQ(titles, std::vector<QString>{QStringLiteral("Paste")});
    target->canUse = true;
    // Allowing useResult: adds Use Result next to Paste, making two.
    EXPECT_EQ(menu.offeredItems().size(), 2u);

    menu.setMenuVisibleAnimated(true, true);
    ASSERT_TRUE(menu.isMenuVisible());
    const View* bar = menu.menuView()->bar();
    EXPECT_LT(bar->frame().bottom(), 300); // above its target
    ASSERT_EQ(bar->subviews().size(), 2u);
    // The second bar button is Use Result; tapping it performs the action on the target and hides
    // the menu.
    tap(centreOf(bar->subviews()[1]));
    EXPECT_EQ(target->performed, std::vector<std::string>{"useResult:"});
    EXPECT_FALSE(menu.isMenuVisible());

    // A touch elsewhere hides the menu on the next turn; with nothing allowed it does not show.
    menu.setMenuVisibleAnimated(true, false);
    tap({700, 900});
    m_clock.advance(0);
    EXPECT_FALSE(menu.isMenuVisible());
    target->canPaste = false;
    target->canUse = false;
    // With nothing allowed the request to show is ignored and no show notification is posted.
    menu.setMenuVisibleAnimated(true, false);
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_EQ(notes, (std::vector<std::string>{"show", "hide", "show", "hide"}));
    // The observers capture notes by reference and the menu controller is shared, so both are
    // cleared before the test ends.
    NotificationCenter::defaultCenter().removeObserver(&notes);
    menu.setMenuItems({});
}

} // namespace

namespace {

// An alert kept for a later failure may outlive the window it was shown in; taking it
// down afterwards must not touch the overlay that went with that window.
TEST_F(OverlayTest, AnAlertOutlivesTheWindowItWasShownIn) {
    // A second window made key and visible, so the alert's show goes into it rather than the
    // fixture's window.
    auto other = std::make_unique<Window>(m_window.bounds());
    other->makeKeyAndVisible();
    auto alert = std::make_unique<AlertView>(QStringLiteral("Error"), QStringLiteral("Gone"),
                                             nullptr, QStringLiteral("OK"));
    alert->show();
    ASSERT_EQ(alert->window(), other.get());
    // Destroying that window leaves the alert with no window.
    other.reset();
    EXPECT_EQ(alert->window(), nullptr);
    alert.reset();
    // The fixture's window is made key again for the tests that follow.
    m_window.makeKeyAndVisible();
}

} // namespace
