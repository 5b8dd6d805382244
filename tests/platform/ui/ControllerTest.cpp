/*
 * Tests ViewController behaviour inside a Window. It covers loading and appearance callbacks,
 * full-screen and form-sheet presentation, rotation and size transitions through a
 * TransitionCoordinator, and child controllers. It also checks Application life-cycle events and
 * URL handling. Recorder logs each callback as "name.event" into one shared vector, so tests
 * compare the order of events across controllers. The fixture builds a 768 by 1024 window,
 * installs a Recorder as its root and makes it key and visible, so each test starts after the root
 * has loaded and appeared. ManualClock drives every animated transition.
 */
#include "Application.h"
#include "ApplicationDelegate.h"
#include "Device.h"
#include "PresentationController.h"
#include "TransitionCoordinator.h"
#include "View.h"
#include "ViewController.h"
#include "Window.h"

#include "ManualClock.h"
#include "NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ui;

// Every Recorder writes into the same log, so entries from several controllers interleave in call
// order. The m_log reference must outlive the Recorder.
class Recorder : public ViewController {
public:
    Recorder(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name)) {}

    void viewDidLoad() override { add("didLoad"); }
    void viewWillAppear(bool) override { add("willAppear"); }
    void viewDidAppear(bool) override { add("didAppear"); }
    void viewWillDisappear(bool) override { add("willDisappear"); }
    void viewDidDisappear(bool) override { add("didDisappear"); }
    void viewDidUnload() override { add("didUnload"); }
    // Logs before the base handler runs. The orientation is written as the enum's integer.
    void willRotateToInterfaceOrientationDuration(InterfaceOrientation o, double d) override {
        add("willRotate" + std::to_string(static_cast<int>(o)));
        ViewController::willRotateToInterfaceOrientationDuration(o, d);
    }
    void viewWillTransitionToSizeWithTransitionCoordinator(const QSizeF& size,
                                                           TransitionCoordinator& c) override {
        // The base runs first. The orientation read afterward is still the old one, and the
        // completion logs it, as completion1 in the rotation test shows.
        ViewController::viewWillTransitionToSizeWithTransitionCoordinator(size, c);
        const InterfaceOrientation previous = interfaceOrientation();
        add("transition" + std::to_string(int(size.width())) + "x" +
            std::to_string(int(size.height())));
        c.animateAlongsideTransition(
            [this](TransitionCoordinator& t) {
                // to_string of a 0.4 duration gives "0.400000", which is cut to "0.4". m11 of 0
                // marks a quarter-turn transform, because cos 90 degrees is 0. The last part is
                // the orientation seen while the alongside animation runs.
                add("alongside" + std::to_string(t.transitionDuration()).substr(0, 3) +
                    (t.targetTransform().m11() == 0 ? "quarter" : "none") + "@" +
                    std::to_string(static_cast<int>(interfaceOrientation())));
            },
            [this, previous](TransitionCoordinator&) {
                add("completion" + std::to_string(static_cast<int>(previous)));
            });
    }
    [[nodiscard]] InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return mask;
    }

    // Returned by supportedInterfaceOrientations; tests narrow it to restrict rotation.
    InterfaceOrientationMask mask = orientationMaskAll;

private:
    void add(const std::string& event) { m_log.push_back(m_name + "." + event); }
    std::vector<std::string>& m_log;
    std::string m_name;
};

class ControllerTest : public ::testing::Test {
protected:
    // The window takes ownership of the root, and m_root is only a raw pointer that the window
    // keeps alive.
    ControllerTest() {
        auto root = std::make_unique<Recorder>(m_log, "root");
        m_root = root.get();
        m_window.setRootViewController(std::move(root));
        m_window.makeKeyAndVisible();
    }

    ManualClock m_clock;
    std::vector<std::string> m_log;
    // A portrait 768 by 1024 window; the expected frames below are in its coordinates.
    Window m_window{QRectF(0, 0, 768, 1024)};
    Recorder* m_root = nullptr;
};

// The view loads once and fills the window. The responder chain runs from view to controller to
// window.
TEST_F(ControllerTest, TheRootViewLoadsOnceAndAppears) {
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"root.didLoad", "root.willAppear", "root.didAppear"}));
    EXPECT_EQ(m_root->view()->superview(), &m_window);
    EXPECT_EQ(m_root->view()->frame(), QRectF(0, 0, 768, 1024));
    EXPECT_EQ(m_root->view()->nextResponder(), m_root);
    EXPECT_EQ(m_root->nextResponder(), &m_window);
}

// Keeps a typed pointer to its view, as a controller with a view of its own kind does.
class KeepsItsView : public ViewController {
public:
    // Every view passes through this override, including the lazy load triggered by view() and an
    // explicit nullptr.
    void setView(std::unique_ptr<View> view) override {
        ++viewsSet;
        shown = view.get();
        ViewController::setView(std::move(view));
    }
    int viewsSet = 0;
    View* shown = nullptr;
};

// The lazy load in view() is the first call to setView and the explicit nullptr the second, so
// viewsSet is 2.
TEST_F(ControllerTest, TheViewIsSetThroughAnOverridableSetter) {
    KeepsItsView controller;
    View* loaded = controller.view();
    EXPECT_EQ(controller.shown, loaded);
    controller.setView(nullptr);
    EXPECT_EQ(controller.shown, nullptr);
    EXPECT_EQ(controller.viewsSet, 2);
}

// Presenting loads the modal first, then the root disappears around the modal's appearance.
// Dismissal mirrors that order. Even an unanimated dismissal completes only on the next clock
// turn, so presentedViewController stays set until then.
TEST_F(ControllerTest, ModalPresentationAndDismissalReportInOrder) {
    Recorder presented(m_log, "modal");
    m_log.clear();
    bool presentedDone = false;
    m_root->presentViewController(&presented, true, [&] { presentedDone = true; });
    EXPECT_EQ(m_root->presentedViewController(), &presented);
    EXPECT_EQ(presented.presentingViewController(), m_root);
    m_clock.advance(PresentationController::duration);
    EXPECT_TRUE(presentedDone);
    EXPECT_EQ(presented.view()->frame(), QRectF(0, 0, 768, 1024));

    bool dismissedDone = false;
    presented.dismissViewControllerAnimated(false, [&] { dismissedDone = true; });
    EXPECT_EQ(m_root->presentedViewController(), &presented); // until the dismissal has ended
    m_clock.advance(0);
    EXPECT_TRUE(dismissedDone);
    EXPECT_EQ(m_root->presentedViewController(), nullptr);
    EXPECT_EQ(presented.view()->superview(), nullptr);
    EXPECT_EQ(m_log, (std::vector<std::string>{
                         "modal.didLoad", "root.willDisappear", "modal.willAppear",
                         "modal.didAppear", "root.didDisappear", "modal.willDisappear",
                         "root.willAppear", "modal.didDisappear", "root.didAppear"}));
}

// A 540 by 620 sheet centred in 768 by 1024 sits at x = (768 - 540) / 2 = 114 and y = (1024 - 620)
// / 2 = 202. The root gets no disappearance events.
TEST_F(ControllerTest, AFormSheetIsCentredAndLeavesThePresenterShown) {
    Recorder sheet(m_log, "sheet");
    sheet.setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    m_log.clear();
    m_root->presentViewController(&sheet, false);
    m_clock.advance(0);
    EXPECT_EQ(sheet.view()->convertRectToView(sheet.view()->bounds(), nullptr),
              QRectF(114, 202, 540, 620));
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"sheet.didLoad", "sheet.willAppear", "sheet.didAppear"}));
}

// Asks for a 750 by 660 form sheet.
class SizedSheet : public ViewController {
public:
    [[nodiscard]] QSizeF preferredContentSize() const override { return {750, 660}; }
};

// Centring gives (768 - 750) / 2 = 9 and (1024 - 660) / 2 = 182. After the turn to 1024 by 768,
// the resized 700 by 500 container is centred again at (1024 - 700) / 2 = 162 and (768 - 500) / 2
// = 134.
TEST_F(ControllerTest, AFormSheetTakesItsPreferredSizeAndKeepsTheSizeItsControllerGives) {
    SizedSheet sheet;
    sheet.setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    m_root->presentViewController(&sheet, true);
    m_clock.advance(PresentationController::duration);
    View* container = sheet.view()->superview();
    ASSERT_NE(container, &m_window);
    EXPECT_EQ(container->frame(), QRectF(9, 182, 750, 660));
    EXPECT_EQ(sheet.view()->frame(), QRectF(0, 0, 750, 660));

    // The controller resizes its container; the view follows, and layout passes keep it.
    container->setFrame(QRectF(0, 0, 700, 500));
    EXPECT_EQ(sheet.view()->frame(), QRectF(0, 0, 700, 500));
    Device::current().setOrientation(DeviceOrientation::LandscapeLeft);
    ViewController::attemptRotationToDeviceOrientation();
    m_clock.advance(Window::rotationDuration);
    EXPECT_EQ(container->frame(), QRectF(162, 134, 700, 500));
    EXPECT_EQ(sheet.view()->frame(), QRectF(0, 0, 700, 500));

    sheet.dismissViewControllerAnimated(true);
    m_clock.advance(PresentationController::duration);
    EXPECT_EQ(sheet.view()->superview(), nullptr);
    // After dismissal, only the root's view is left in the window.
    EXPECT_EQ(m_window.subviews().size(), 1u);
}

// Neither loose nor the root has anything presented, so neither completion ever runs.
TEST_F(ControllerTest, DismissingWhatIsNotPresentedDoesNothing) {
    Recorder loose(m_log, "loose");
    bool called = false;
    loose.dismissViewControllerAnimated(true, [&] { called = true; });
    m_root->dismissViewControllerAnimated(false, [&] { called = true; });
    m_clock.advance(1);
    EXPECT_FALSE(called);

    // Presenting from a controller whose view is in no window does nothing either.
    Recorder other(m_log, "other");
    // loose's view is in no window, so nothing gets presented.
    loose.presentViewController(&other, false);
    EXPECT_EQ(loose.presentedViewController(), nullptr);
}

// Destroying the presented controller mid-animation clears the link at once, and no container is
// left in the window.
TEST_F(ControllerTest, APresentedControllerDestroyedWhilePresentedLeavesTheWindow) {
    auto presented = std::make_unique<Recorder>(m_log, "gone");
    m_root->presentViewController(presented.get(), true);
    presented.reset();
    EXPECT_EQ(m_root->presentedViewController(), nullptr);
    m_clock.advance(1);
    EXPECT_EQ(m_window.subviews().size(), 1u);
}

// The status bar takes the new orientation as soon as the rotation is attempted, while the
// controller's orientation and frame show it only after the rotation duration.
TEST_F(ControllerTest, RotationReportsWillRotateTransitionAlongsideAndCompletion) {
    Device::current().setOrientation(DeviceOrientation::LandscapeLeft);
    m_log.clear();
    ViewController::attemptRotationToDeviceOrientation();
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    m_clock.advance(Window::rotationDuration);
    EXPECT_EQ(m_root->interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(m_root->view()->frame(), QRectF(0, 0, 1024, 768));
    // The size-transition report still sees the old orientation (completion1), the
    // animations alongside already the new one.
    EXPECT_EQ(m_log, (std::vector<std::string>{"root.willRotate4", "root.transition1024x768",
                                               "root.alongside0.4quarter@4", "root.completion1"}));
}

// The observer token is the address of a local int. Turning to the same orientation twice gives no
// second notice, and neither does the portrait size change. Each notice comes before its
// willRotate.
TEST_F(ControllerTest, EachRotationIsAnnouncedBeforeTheControllersHearOfIt) {
    int observer = 0;
    NotificationCenter::defaultCenter().addObserverForName(
        &observer, UIApplicationWillChangeStatusBarOrientationNotification,
        [&](const Notification& n) {
            m_log.push_back(
                "notice" +
                std::to_string(
                    n.userInfo.value(UIApplicationStatusBarOrientationUserInfoKey).toInt()));
        });
    m_log.clear();
    for (DeviceOrientation turn : {DeviceOrientation::LandscapeLeft,
                                   DeviceOrientation::LandscapeLeft, DeviceOrientation::Portrait}) {
        Device::current().setOrientation(turn);
        ViewController::attemptRotationToDeviceOrientation();
        m_clock.advance(Window::rotationDuration);
    }
    m_window.transitionToSize({320, 1024}, InterfaceOrientation::Portrait, 0); // no rotation
    m_clock.advance(0);
    NotificationCenter::defaultCenter().removeObserver(&observer);
    // Keeps only entries that contain "root.will" or start with "notice".
    std::erase_if(m_log, [](const std::string& e) {
        return e.find("root.will") == std::string::npos && e.find("notice") != 0;
    });
    EXPECT_EQ(m_log, (std::vector<std::string>{"notice4", "root.willRotate4", "notice1",
                                               "root.willRotate1"}));
}

// shouldAutorotate follows the mask. ensureSupportedOrientation turns the window to landscape,
// 1024 by 768, and a later portrait turn of the device logs nothing.
TEST_F(ControllerTest, UnsupportedOrientationsAreNotTakenAndLaunchTurnsToASupportedOne) {
    m_root->mask = orientationMaskLandscape;
    EXPECT_TRUE(
        m_root->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
    EXPECT_FALSE(m_root->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    m_window.ensureSupportedOrientation();
    m_clock.advance(0);
    EXPECT_TRUE(isLandscape(Application::shared().statusBarOrientation()));
    EXPECT_EQ(m_window.bounds().size(), QSizeF(1024, 768));

    Device::current().setOrientation(DeviceOrientation::Portrait);
    m_log.clear();
    ViewController::attemptRotationToDeviceOrientation();
    EXPECT_TRUE(m_log.empty());
}

// The orientation does not change, so the transition has a 0 duration, printed as "0.0", an
// identity transform and an unchanged previous orientation.
TEST_F(ControllerTest, ASplitViewIsASizeTransitionWithoutRotation) {
    m_log.clear();
    m_window.transitionToSize({320, 1024}, InterfaceOrientation::Portrait, 0);
    m_clock.advance(0);
    EXPECT_EQ(m_root->view()->frame(), QRectF(0, 0, 320, 1024));
    EXPECT_EQ(m_log, (std::vector<std::string>{"root.transition320x1024", "root.alongside0.0none@1",
                                               "root.completion1"}));
}

// The child is made to appear first so it has something to lose. Each of the root's will and did
// events is then followed by the child's. removeFromParentViewController hands ownership back.
TEST_F(ControllerTest, ChildrenFollowTheirParentsAppearance) {
    auto* child = m_root->addChildViewController(std::make_unique<Recorder>(m_log, "child"));
    child->beginAppearanceTransition(true, false);
    child->endAppearanceTransition();
    m_log.clear();
    m_root->beginAppearanceTransition(false, false);
    m_root->endAppearanceTransition();
    EXPECT_EQ(m_log, (std::vector<std::string>{"root.willDisappear", "child.willDisappear",
                                               "root.didDisappear", "child.didDisappear"}));
    EXPECT_EQ(child->parentViewController(), m_root);
    auto owned = child->removeFromParentViewController();
    EXPECT_EQ(owned.get(), child);
    EXPECT_TRUE(m_root->childViewControllers().empty());
}

class LifeCycleDelegate : public ApplicationDelegate {
public:
    void applicationWillResignActive(Application&) override { events.push_back("resign"); }
    void applicationDidBecomeActive(Application&) override { events.push_back("active"); }
    void applicationDidEnterBackground(Application&) override { events.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { events.push_back("foreground"); }
    void applicationWillTerminate(Application&) override { events.push_back("terminate"); }
    bool applicationOpenURL(Application&, const QString& url) override {
        events.push_back("open " + url.toStdString());
        return true;
    }
    std::vector<std::string> events;
};

// Application is shared, so the test clears its delegate and observer afterward. A second
// resignActive is ignored. Becoming active from the background passes through the foreground, and
// terminating while active first resigns and enters the background. notified is 2 because of two
// resignations.
TEST(ApplicationTest, LifeCycleEventsReachTheDelegateAndObservers) {
    LifeCycleDelegate delegate;
    Application& app = Application::shared();
    app.setDelegate(&delegate);
    int notified = 0;
    NotificationCenter::defaultCenter().addObserverForName(
        &delegate, UIApplicationWillResignActiveNotification,
        [&](const Notification&) { ++notified; });
    app.becomeActive();
    app.resignActive();
    app.resignActive(); // already inactive: nothing more
    app.enterBackground();
    app.becomeActive(); // back from the background passes through the foreground
    app.terminate();
    NotificationCenter::defaultCenter().removeObserver(&delegate);

    // canOpenURL is true only for a registered scheme, and openURL passes the URL to the delegate.
    app.registerURLScheme(QStringLiteral("CalculatorOstrell"));
    EXPECT_TRUE(app.canOpenURL(QStringLiteral("CalculatorOstrell://configureWidget")));
    EXPECT_FALSE(app.canOpenURL(QStringLiteral("OtherApp://open")));
    EXPECT_TRUE(app.openURL(QStringLiteral("CalculatorOstrell://configureWidget")));
    app.setDelegate(nullptr);

    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"active", "resign", "background", "foreground", "active",
                                        "resign", "background", "terminate",
                                        "open CalculatorOstrell://configureWidget"}));
    EXPECT_EQ(notified, 2);
}

} // namespace
