/*
 * Drives a WindowHost with synthetic Qt mouse, key, paint, resize and activation events and checks
 * what reaches the ui layer: touches in points, key commands on the root controller, orientation
 * turns, app activation, painting, and a centred screen area. Each test starts from the fixture's
 * 768 by 1024 point window shown in a 384 by 512 pixel host, so one point is half a pixel. After a
 * resize or a turning key, a test calls settle() before checking the result: it flushes Qt's
 * queued events, then runs the work timed on the manual clock.
 */
#include "WindowHost.h"
#include "Application.h"
#include "ApplicationDelegate.h"
#include "Button.h"
#include "Device.h"
#include "ViewController.h"
#include "Window.h"

#include "MainQueue.h"
#include "ManualClock.h"
#include "NotificationCenter.h"
#include "RunLoop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace ui;

// Root controller that counts each key command it receives and reports whatever orientation mask a
// test sets, so a test can make it refuse a turn.
class TypingController : public ViewController {
public:
    // The lambdas capture this, so each command bumps a counter on this controller; the last
    // command needs Shift and Control together with the left arrow.
    std::vector<KeyCommand> keyCommands() const override {
        return {KeyCommand{KeyCommand::inputEscape, KeyModifiers::None, [this] { ++escapes; }},
                KeyCommand{",", KeyModifiers::Control, [this] { ++commas; }},
                KeyCommand{KeyCommand::inputReturn, KeyModifiers::None, [this] { ++returns; }},
                KeyCommand{KeyCommand::inputLeftArrow, KeyModifiers::Shift | KeyModifiers::Control,
                           [this] { ++wordSelections; }}};
    }
    [[nodiscard]] InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return mask;
    }
    // Mutable because the commands are built in a const method and their actions still change
    // these counters.
    mutable int escapes = 0;
    mutable int commas = 0;
    mutable int returns = 0;
    mutable int wordSelections = 0;
    // Starts by allowing every orientation; a test narrows it to landscape so that the app refuses
    // a portrait shape.
    InterfaceOrientationMask mask = orientationMaskAll;
};

class WindowHostTest : public ::testing::Test {
protected:
    // Keeps a raw pointer to the root before its ownership moves into the window, so tests can
    // still reach it.
    WindowHostTest() {
        auto root = std::make_unique<TypingController>();
        m_root = root.get();
        m_window.setRootViewController(std::move(root));
        m_window.makeKeyAndVisible();
        m_host = std::make_unique<WindowHost>(m_window);
        m_host->resize(384, 512); // half a pixel per point
        m_host->show();
        // Lets the show and resize events land before any test body runs.
        settle();
    }

    // Delivers pending Qt events first, then moves the manual clock on by one second so that
    // frames and run-loop work they scheduled come due.
    void settle() {
        QCoreApplication::processEvents();
        m_clock.advance(1.0);
    }

    void mouse(QEvent::Type type, QPointF pixels) {
        // Local and window positions are the same pixels; the held buttons drop to none on
        // release, as Qt reports the release of the only pressed button.
        QMouseEvent event(type, pixels, pixels, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers synchronously, so the effect is visible as soon as this returns.
        QCoreApplication::sendEvent(m_host.get(), &event);
    }

    void key(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(m_host.get(), &event);
    }

    // Declared first, so the clock exists before the window and host are built and outlives both;
    // the host, declared last, is destroyed before the window it was given.
    ManualClock m_clock;
    Window m_window{QRectF(0, 0, 768, 1024)};
    TypingController* m_root = nullptr;
    std::unique_ptr<WindowHost> m_host;
};

TEST_F(WindowHostTest, MouseClicksBecomeTouchesInPoints) {
    auto* button = m_root->view()->addSubview(std::make_unique<Button>(QRectF(200, 400, 100, 50)));
    int taps = 0;
    button->addTarget(
        this, [&](Control&) { ++taps; }, ControlEvent::TouchUpInside);
    ASSERT_DOUBLE_EQ(m_host->factor(), 0.5);
    // At a factor of 0.5, pixel (125, 212) is point (250, 424), inside the button's 200–300 by
    // 400–450 frame; the move to (252, 426) stays inside, so the release counts as TouchUpInside.
    mouse(QEvent::MouseButtonPress, {125, 212});
    mouse(QEvent::MouseMove, {126, 213});
    mouse(QEvent::MouseButtonRelease, {126, 213});
    EXPECT_EQ(taps, 1);
    // Pixel (10, 10) is point (20, 20), outside the button, so the count stays at one.
    mouse(QEvent::MouseButtonPress, {10, 10});
    mouse(QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowHostTest, KeysReachTheResponderChainAndCtrlRTurnsTheDevice) {
    key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(m_root->escapes, 1);
    // Control with punctuation carries no text of its own; the command names the key.
    key(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(m_root->commas, 1);
    // Return and a line feed (what xdotool types for a newline) are both Return.
    key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    key(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\n"));
    EXPECT_EQ(m_root->returns, 2);
    // Shift counts with the keys that move the caret, also together with Control.
    key(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(m_root->wordSelections, 1);

    std::vector<int> notices;
    // Records the orientation carried by each will-change notice, keyed by the address of the
    // local vector so it can be removed by that same address.
    NotificationCenter::defaultCenter().addObserverForName(
        &notices, UIApplicationWillChangeStatusBarOrientationNotification,
        [&](const Notification& n) {
            notices.push_back(
                n.userInfo.value(UIApplicationStatusBarOrientationUserInfoKey).toInt());
        });
    // Ctrl+R turns to landscape: the 768 by 1024 window becomes 1024 by 768 points, and the host
    // resizes itself to 512 by 384 pixels, keeping half a pixel per point.
    key(Qt::Key_R, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(isLandscape(Application::shared().statusBarOrientation()));
    EXPECT_EQ(m_window.bounds().size(), QSizeF(1024, 768));
    EXPECT_EQ(m_host->size(), QSize(512, 384));
    // Back by dragging the window to a portrait shape.
    m_host->resize(384, 512);
    settle();
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait);
    // Removed before the vector goes out of scope, since the observer lambda refers to it.
    NotificationCenter::defaultCenter().removeObserver(&notices);
    // One notice per turn, in order: the landscape orientation Ctrl+R chose, then Portrait after
    // the portrait resize, each as its int value.
    EXPECT_EQ(notices, (std::vector<int>{4, 1}));
}

TEST_F(WindowHostTest, ATurnTheAppRefusesLeavesTheWindowAndTheDeviceAsTheyWere) {
    key(Qt::Key_R, Qt::ControlModifier);
    settle();
    // From Portrait, Ctrl+R lands on LandscapeRight, which goes with the device orientation
    // LandscapeLeft checked below.
    ASSERT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    // From here on the controller accepts landscape only.
    m_root->mask = orientationMaskLandscape;

    m_host->resize(384, 512); // a portrait shape: refused
    settle();
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    // The window keeps its 768-point landscape height even though the host was given a portrait
    // shape.
    EXPECT_EQ(m_window.bounds().height(), 768);
    EXPECT_EQ(Device::current().orientation(), DeviceOrientation::LandscapeLeft)
        << "a later resize lays the screen out for the orientation it kept";
    // A second Ctrl+R would head back to Portrait, which the mask also refuses.
    key(Qt::Key_R, Qt::ControlModifier);
    settle();
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(Device::current().orientation(), DeviceOrientation::LandscapeLeft);

    m_root->mask = orientationMaskAll;
    key(Qt::Key_R, Qt::ControlModifier);
    settle();
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait)
        << "once allowed, Ctrl+R turns it at the first press";
}

// Records the activations among the taps and keys that reach the app.
class ActivationRecorder : public ApplicationDelegate {
public:
    // Logs each activation so the test can see it in order with the button's taps.
    void applicationDidBecomeActive(Application&) override { log.emplace_back("active"); }
    std::vector<std::string> log;
};

// The press or key that activates a window arrives before the window's activation
// event; the app must be active (its state restored) before the press is delivered.
TEST_F(WindowHostTest, AClickOrKeyIntoAnInactiveWindowIsDeliveredAfterTheActivation) {
    auto* button = m_root->view()->addSubview(std::make_unique<Button>(QRectF(200, 400, 100, 50)));
    ActivationRecorder recorder;
    // TouchDown makes the press alone log a tap, so the order against the activation shows when
    // the press was delivered.
    button->addTarget(
        this, [&](Control&) { recorder.log.emplace_back("tap"); }, ControlEvent::TouchDown);
    Application::shared().setDelegate(&recorder);
    // Starting active makes the deactivation below a real change of state.
    Application::shared().becomeActive();

    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(m_host.get(), &deactivate);
    ASSERT_NE(Application::shared().applicationState(), ApplicationState::Active);
    // Cleared after deactivating, so the log holds only what the press and the activation cause.
    recorder.log.clear();
    mouse(QEvent::MouseButtonPress, {125, 212});
    mouse(QEvent::MouseButtonRelease, {125, 212});
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(m_host.get(), &activate);
    // The press was sent while inactive, yet "active" comes first: input into an inactive window
    // makes the app active before it is delivered, so the later WindowActivate logs nothing more.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"active", "tap"}));

    QCoreApplication::sendEvent(m_host.get(), &deactivate);
    // No WindowActivate follows this time, so the key alone must make the app active, add a third
    // "active" and still reach the Escape command.
    key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(Application::shared().applicationState(), ApplicationState::Active);
    EXPECT_EQ(m_root->escapes, 1);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"active", "tap", "active"}));
}

class TerminationRecorder : public ApplicationDelegate {
public:
    void applicationWillTerminate(Application&) override { ++terminations; }
    int terminations = 0;
};

TEST_F(WindowHostTest, CtrlQClosesTheWindowAsItsCloseButtonDoes) {
    TerminationRecorder recorder;
    Application::shared().setDelegate(&recorder);
    // Saved and switched off so that closing the only window does not quit the shared
    // QGuiApplication; the saved value is restored at the end.
    const bool quits = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Ctrl+Q closes the host as its close button does, which must tell the delegate exactly once
    // and hide the window.
    key(Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.terminations, 1);
    EXPECT_FALSE(m_host->isVisible());
    QGuiApplication::setQuitOnLastWindowClosed(quits);
    // The recorder lives on this test's stack, so the application must not keep pointing at it.
    Application::shared().setDelegate(nullptr);
}

TEST_F(WindowHostTest, ANarrowTabletWindowIsASplitViewOfThatWidth) {
    // 160 pixels at half a pixel per point is 320 points wide, and 512 pixels is still 1024 points
    // tall, so the shape stays portrait and the root view fills the split width.
    m_host->resize(160, 512);
    settle();
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(m_window.bounds().size(), QSizeF(320, 1024));
    EXPECT_EQ(m_root->view()->frame(), QRectF(0, 0, 320, 1024));
}

class OverlayView : public View {
public:
    // Records the state at each draw, so a test can tell which change a frame showed and how many
    // times drawing happened.
    void draw(QPainter&) const override { drawnStates.push_back(state); }
    std::string state = "idle";
    mutable std::vector<std::string> drawnStates;
};

TEST_F(WindowHostTest, WorkQueuedWithNoDelayRunsAfterAFrameThatShowsTheChangesBeforeIt) {
    auto* overlay = m_root->view()->addSubview(std::make_unique<OverlayView>());
    overlay->setFrame(QRectF(0, 0, 100, 100));
    // Lets the overlay's first frame be painted, so the loop starts from a screen with nothing
    // pending.
    settle();
    std::vector<std::string> seenByWork;
    // Each pass marks a change, queues work that notes the last drawn state, and advances exactly
    // one frame interval; the work seeing its own pass's state shows that a frame was painted
    // before it ran, both for zero-delay work and for async work.
    for (const std::string state : {"delayed", "async"}) {
        overlay->state = state;
        overlay->setNeedsDisplay();
        const auto work = [&] {
            const auto& drawn = overlay->drawnStates;
            seenByWork.push_back(drawn.empty() ? "nothing" : drawn.back());
        };
        if (state == "delayed")
            RunLoop::main().performAfterDelay(0, work);
        else
            MainQueue::async(work);
        m_clock.advance(RunLoop::frameInterval);
    }
    EXPECT_EQ(seenByWork, (std::vector<std::string>{"delayed", "async"}));

    // With nothing changed there is nothing to paint before the work.
    const int frames = m_host->paintedFrames();
    // Zero-delay work with no pending change: advancing the clock by zero gives it its turn, and
    // the frame count must not move.
    RunLoop::main().performAfterDelay(0, [] {});
    m_clock.advance(0);
    EXPECT_EQ(m_host->paintedFrames(), frames);
}

TEST_F(WindowHostTest, ChangesMadeByQueuedWorkArePaintedOnceAFrame) {
    auto* overlay = m_root->view()->addSubview(std::make_unique<OverlayView>());
    overlay->setFrame(QRectF(0, 0, 100, 100));
    settle();
    // Each step changes what is shown and queues the next, as progress reports do.
    int steps = 0;
    // A std::function, so the lambda can queue itself by reference; each run changes the overlay
    // and queues the next run, until the hundredth.
    std::function<void()> step = [&] {
        ++steps;
        overlay->state = std::to_string(steps);
        overlay->setNeedsDisplay();
        if (steps < 100)
            MainQueue::async(step);
    };
    const int frames = m_host->paintedFrames();
    MainQueue::async(step);
    // Ten frame intervals allow at most one frame per interval plus one, and at least one step per
    // frame.
    m_clock.advance(10 * RunLoop::frameInterval);
    EXPECT_LE(m_host->paintedFrames() - frames, 11);
    EXPECT_GE(steps, 10) << "a step waits for the next frame, not longer";
    // The last painted frame shows the step before the latest one, whose change still waits for
    // the next frame.
    EXPECT_EQ(overlay->drawnStates.back(), std::to_string(steps - 1));
    // A hundred more frame intervals are ample for the remaining steps at one step per frame.
    m_clock.advance(100 * RunLoop::frameInterval);
    EXPECT_EQ(steps, 100);
}

TEST_F(WindowHostTest, APaintWithNothingChangedShowsTheKeptFrameWithoutDrawingIt) {
    auto* overlay = m_root->view()->addSubview(std::make_unique<OverlayView>());
    overlay->setFrame(QRectF(0, 0, 100, 100));
    // Sends a full-window paint event straight to the host, as the window system would.
    const auto paint = [&] {
        QPaintEvent event(QRect(QPoint(0, 0), m_host->size()));
        QCoreApplication::sendEvent(m_host.get(), &event);
    };
    paint();
    ASSERT_EQ(overlay->drawnStates.size(), 1U);
    const int frames = m_host->paintedFrames();
    paint(); // a new window's second paint, or a window uncovered
    // No frame is counted and nothing is drawn: the host shows the frame it kept.
    EXPECT_EQ(m_host->paintedFrames(), frames);
    EXPECT_EQ(overlay->drawnStates.size(), 1U);

    overlay->state = "changed";
    overlay->setNeedsDisplay();
    // Two paints after one change draw once: the first draws "changed" and the second reuses that
    // frame.
    paint();
    paint();
    EXPECT_EQ(overlay->drawnStates, (std::vector<std::string>{"idle", "changed"}));

    // A new size is drawn again, whatever asked for the paint.
    m_host->resize(400, 520);
    // Delivers the resize before painting, so the paint sees the new size.
    QCoreApplication::processEvents();
    paint();
    EXPECT_EQ(overlay->drawnStates.size(), 3U);
}

TEST_F(WindowHostTest, AWindowWiderThanTheDeviceShowsItCentredWithNoUnpaintedStrip) {
    m_root->view()->setBackgroundColor(Qt::red);
    auto* button = m_root->view()->addSubview(std::make_unique<Button>(QRectF(200, 400, 100, 50)));
    int taps = 0;
    button->addTarget(
        this, [&](Control&) { ++taps; }, ControlEvent::TouchUpInside);
    // 1000 by 384 pixels is landscape; 384 pixels is 768 points tall, and the device's 1024-point
    // width is 512 pixels, which leaves (1000 - 512) / 2 = 244 pixels on each side.
    m_host->resize(1000, 384); // landscape, half a pixel per point: 512 pixels of screen
    settle();
    ASSERT_TRUE(isLandscape(Application::shared().statusBarOrientation()));
    EXPECT_EQ(m_host->screenArea(), QRectF(244, 0, 512, 384));

    const QImage frame = m_host->renderFrame();
    const QRgb surround = WindowHost::surroundColor;
    // Top, middle and bottom rows; pixels just inside and outside each edge of the 244–756 screen
    // area are checked, while the edge columns 244, 755 and 756 themselves are not.
    for (int y : {0, 191, 383}) {
        EXPECT_EQ(frame.pixel(0, y), surround);
        EXPECT_EQ(frame.pixel(243, y), surround);
        EXPECT_EQ(frame.pixel(245, y), qRgb(255, 0, 0));
        EXPECT_EQ(frame.pixel(754, y), qRgb(255, 0, 0));
        EXPECT_EQ(frame.pixel(757, y), surround);
        EXPECT_EQ(frame.pixel(999, y), surround);
    }
    // Clicks land on the centred screen.
    mouse(QEvent::MouseButtonPress, {244 + 125, 212});
    // Like the press, 369 minus the 244 offset is 125 pixels into the screen, which is point 250
    // as in the first click test, so press and release make one tap.
    mouse(QEvent::MouseButtonRelease, {244 + 125, 212});
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowHostTest, TheWindowCannotShrinkBelowAReadableSize) {
    // Half a pixel per point for the narrowest split view and for the landscape height.
    EXPECT_EQ(m_host->minimumSize(), QSize(160, 384));
}

} // namespace
