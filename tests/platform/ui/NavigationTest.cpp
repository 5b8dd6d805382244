/*
 * Checks a NavigationController through the order of its callbacks. The fixture builds one whose
 * root screen is "Settings", makes it a child of the window's root controller, and runs one
 * non-animated appearance transition, so the first screen has appeared before each test begins.
 * Screens log their appearance callbacks and their destruction, and the delegate logs will-show
 * and did-show, all into one shared vector; tests compare that vector after pushes and pops driven
 * by the test clock. A push during an animated push is dropped, and a bar button's action runs
 * only while its item is enabled.
 */
#include "ScreenFixture.h"

#include "Button.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationControllerDelegate.h"

#include <string>
#include <vector>

namespace {

using namespace ui;

// Logs each appearance callback and its own destruction under its name into a log it borrows, so
// the log must outlive every screen.
class Screen : public ViewController {
public:
    Screen(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {
        // The title names the screen in the delegate's entries and in the navigation bar.
        setTitle(QString::fromStdString(m_name));
    }
    // ".gone" shows when a popped screen is destroyed relative to the callbacks.
    ~Screen() override { m_log.push_back(m_name + ".gone"); }
    void viewWillAppear(bool) override { m_log.push_back(m_name + ".willAppear"); }
    void viewDidAppear(bool) override { m_log.push_back(m_name + ".didAppear"); }
    void viewWillDisappear(bool) override { m_log.push_back(m_name + ".willDisappear"); }
    void viewDidDisappear(bool) override { m_log.push_back(m_name + ".didDisappear"); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Logs the delegate's will-show and did-show with the shown screen's title.
class Reporter : public NavigationControllerDelegate {
public:
    explicit Reporter(std::vector<std::string>& log) : m_log(log) {}
    void navigationControllerWillShowViewControllerAnimated(NavigationController&,
                                                            ViewController& c, bool) override {
        m_log.push_back("willShow " + c.title().toStdString());
    }
    void navigationControllerDidShowViewControllerAnimated(NavigationController&, ViewController& c,
                                                           bool) override {
        m_log.push_back("didShow " + c.title().toStdString());
    }

private:
    std::vector<std::string>& m_log;
};

class NavigationTest : public ScreenFixture {
protected:
    NavigationTest() {
        auto navigation =
            std::make_unique<NavigationController>(std::make_unique<Screen>(m_log, "Settings"));
        // Ownership passes to the root controller; the raw pointer stays valid while it lives.
        m_navigation = navigation.get();
        // Set before the appearance transition, so "willShow Settings" is logged too.
        m_navigation->setDelegate(&m_reporter);
        m_root->addChildViewController(std::move(navigation));
        // 420 × 675; pushed screens get this frame less the bar's height.
        m_navigation->view()->setFrame(QRectF(0, 0, 420, 675));
        m_root->view()->addSubview(m_navigation->view());
        m_navigation->beginAppearanceTransition(true, false);
        m_navigation->endAppearanceTransition();
    }
    // The screens write to the log as they go, so they go first.
    ~NavigationTest() override { m_window.setRootViewController(nullptr); }

    // Declared before the reporter and the screens' owner, so it is built first and still alive
    // when they write to it.
    std::vector<std::string> m_log;
    Reporter m_reporter{m_log};
    NavigationController* m_navigation = nullptr;
};

TEST_F(NavigationTest, PushAndPopReportInOrder) {
    EXPECT_EQ(m_log, (std::vector<std::string>{"willShow Settings", "Settings.willAppear",
                                               "Settings.didAppear", "didShow Settings"}));
    m_log.clear();

    auto sub = std::make_unique<Screen>(m_log, "Leather");
    ViewController* leather = sub.get();
    m_navigation->pushViewController(std::move(sub), true);
    EXPECT_EQ(m_navigation->topViewController(), leather);
    EXPECT_EQ(NavigationController::of(*leather), m_navigation);
    m_clock.advance(NavigationController::transitionDuration / 2);
    // Halfway through the slide.
    const double halfway = leather->view()->presentationState().position.x();
    // The bounds are the rest position (420 / 2 = 210) and one view width to the right of it
    // (630).
    EXPECT_GT(halfway, 210); // sliding in from the right
    EXPECT_LT(halfway, 210 + 420);
    m_clock.advance(NavigationController::transitionDuration / 2);
    EXPECT_EQ(leather->view()->frame(),
              QRectF(0, NavigationBar::height, 420, 675 - NavigationBar::height));
    EXPECT_EQ(m_navigation->navigationBar()->topItem()->title(), QStringLiteral("Leather"));
    // Will-callbacks of both screens come before did-callbacks, and the delegate brackets them.
    EXPECT_EQ(m_log, (std::vector<std::string>{"willShow Leather", "Settings.willDisappear",
                                               "Leather.willAppear", "Settings.didDisappear",
                                               "Leather.didAppear", "didShow Leather"}));
    m_log.clear();

    // The back button, titled after the screen beneath, pops; the popped screen goes once it has
    // left.
    const std::vector<Button*> buttons = m_navigation->navigationBar()->buttons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons[0]->currentTitle().endsWith(QStringLiteral("Settings")));
    // The button's centre is converted to window coordinates (nullptr) and tapped there.
    tap(buttons[0]->convertPointToView(buttons[0]->bounds().center(), nullptr));
    // The stack shrinks at once, before the animation has run.
    EXPECT_EQ(m_navigation->viewControllers().size(), 1u);
    m_clock.advance(NavigationController::transitionDuration);
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"willShow Settings", "Leather.willDisappear",
                                        "Settings.willAppear", "Leather.didDisappear",
                                        "Settings.didAppear", "didShow Settings", "Leather.gone"}));

    // With one screen left, popping does nothing.
    m_log.clear();
    m_navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(NavigationTest, AChangeDuringAnAnimatedOneIsDropped) {
    // The second push comes while the first is still animating.
    m_navigation->pushViewController(std::make_unique<Screen>(m_log, "A"), true);
    m_navigation->pushViewController(std::make_unique<Screen>(m_log, "B"), true);
    // One second runs any transition to its end.
    m_clock.advance(1);
    EXPECT_EQ(m_navigation->viewControllers().size(), 2u);
    EXPECT_EQ(m_navigation->topViewController()->title(), QStringLiteral("A"));
}

TEST(NavigationBarTest, BarButtonsRunTheirActionsWhenEnabled) {
    // A 600-wide bar; the right-hand button must sit past x = 500.
    NavigationBar bar(QRectF(0, 0, 600, 44));
    auto item = std::make_unique<NavigationItem>(QString());
    int done = 0;
    int cancelled = 0;
    item->setRightBarButtonItem(
        std::make_unique<BarButtonItem>(BarButtonSystemItem::Done, [&] { ++done; }));
    item->setLeftBarButtonItem(
        std::make_unique<BarButtonItem>(BarButtonSystemItem::Cancel, [&] { ++cancelled; }));
    NavigationItem* raw = item.get();
    bar.pushNavigationItem(std::move(item), false);
    const std::vector<Button*> buttons = bar.buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->currentTitle(), QStringLiteral("Cancel"));
    EXPECT_EQ(buttons[1]->currentTitle(), QStringLiteral("Done"));
    EXPECT_GT(buttons[1]->frame().left(), 500);
    // Runs the Done action once.
    buttons[1]->sendActionsForControlEvent(ControlEvent::TouchUpInside);
    raw->leftBarButtonItem()->setEnabled(false);
    EXPECT_FALSE(bar.buttons()[0]->isEnabled());
    // A disabled item's trigger does not run its action, so `cancelled` stays 0.
    raw->leftBarButtonItem()->trigger();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cancelled, 0);
}

} // namespace
