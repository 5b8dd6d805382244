/*
 * Tests a tutorial overlay that grows from a small corner rectangle over the root controller's
 * view, starting at half alpha and reaching full alpha, then fades its hints in. When left, it
 * fades the hints out, shrinks into the small rectangle of the current orientation, fades out,
 * runs its completion handler once and removes itself. The fixture moves a manual clock in 0.05 s
 * ticks and drains the main run loop after each tick, so timers and animations advance together.
 * lastOverlay finds the newest overlay among the root view's subviews, and TearDown uses it to
 * clear every overlay before the next test.
 */
#include "TutorialViewController.h"

#include "../platform/ui/ScreenFixture.h"
#include "Label.h"
#include "OffscreenRenderer.h"
#include "RunLoop.h"

#include "Button.h"

namespace {

using ui::InterfaceOrientation;

// The tutorial over a plain tablet screen on the manual clock.
class TutorialTest : public ::ScreenFixture {
protected:
    // Takes away what a test left on screen, so no overlay outlives its test.
    void TearDown() override {
        // A test may show more than one overlay, so each pass takes the topmost. The 2 s run is
        // enough for a whole exit; the tap test sees its handler run within that time.
        while ((m_tutorial = lastOverlay())) {
            exit();
            run(2.0);
        }
    }
    // The Application object is reached through shared(), so orientations that a rotating test
    // sets would carry over into later tests without this reset.
    ~TutorialTest() override {
        ui::Application::shared().setControllerOrientation(InterfaceOrientation::Portrait);
        ui::Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
    }

    // The overlay is looked up after the call rather than returned, so m_tutorial is whatever lies
    // topmost on the root view.
    void show() {
        TutorialViewController::showTutorialCompletionHandlerAnimated(
            m_root, [this] { ++m_completions; }, true);
        m_tutorial = lastOverlay();
    }
    void run(double seconds) {
        // Durations round up to whole ticks, e.g. run(0.12) makes three ticks (0.15 s). The 1e-9
        // margin keeps accumulated rounding from adding an extra tick when seconds is already a
        // multiple of 0.05.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            m_clock.advance(0.05);
            RunLoop::main().runPending();
        }
    }
    // The walk runs from the back of the subview list, so the most recently added overlay is found
    // first; it is null when no subview's controller is a tutorial.
    TutorialViewController* lastOverlay() const {
        for (auto it = m_root->view()->subviews().rbegin(); it != m_root->view()->subviews().rend();
             ++it)
            if (auto* overlay = dynamic_cast<TutorialViewController*>((*it)->viewController()))
                return overlay;
        return nullptr;
    }
    // Where the overlay is on screen now, animations applied (no transform is used).
    QRectF shownFrame() const {
        // The presentation position is the centre, so the frame is the centre minus half the
        // bounds; e.g. (932, 44, 63, 95) comes from position (963.5, 91.5).
        const ui::LayerState state = m_tutorial->view()->presentationState();
        return QRectF(state.position - QPointF(state.bounds.width() / 2, state.bounds.height() / 2),
                      state.bounds.size());
    }
    // The largest hint alpha: 0 means every hint is invisible, and an empty hint list also gives
    // 0.
    double hintsAlpha() const {
        double alpha = 0;
        for (ui::Label* hint : m_tutorial->hintViews())
            alpha = std::max(alpha, hint->alpha());
        return alpha;
    }
    // The handler is called directly with a throwaway sender, with no touch delivery involved.
    void exit() {
        ui::Button sender;
        m_tutorial->exitButtonPressed(sender);
    }

    TutorialViewController* m_tutorial = nullptr;
    // The number of times the completion handler has run; tests expect exactly one per exit.
    int m_completions = 0;
};

TEST_F(TutorialTest, GrowsFromTheCornerThenFadesTheHintsIn) {
    show();
    ASSERT_NE(m_tutorial, nullptr);
    ui::View* overlay = m_tutorial->view();
    // These checks run before any clock advance, so they see the state the animations start from.
    EXPECT_EQ(shownFrame(), TutorialViewController::portraitSmallFrame);
    EXPECT_DOUBLE_EQ(overlay->presentationState().alpha, 0.5);
    EXPECT_FALSE(m_tutorial->portraitView()->isHidden());
    EXPECT_TRUE(m_tutorial->landscapeView()->isHidden());
    EXPECT_EQ(m_tutorial->hintViews()[0]->text(), QStringLiteral("Touch here for settings"));
    EXPECT_EQ(m_tutorial->hintViews()[4]->text(), QStringLiteral("Swipe up to change calculators"));
    EXPECT_EQ(hintsAlpha(), 0.0);
    run(TutorialViewController::growDuration);
    EXPECT_EQ(shownFrame(), QRectF(0, 0, 1024, 1024));
    EXPECT_DOUBLE_EQ(overlay->presentationState().alpha, 1.0);
    run(TutorialViewController::hintFadeInDuration);
    EXPECT_EQ(hintsAlpha(), 1.0);
    const QImage image = ui::OffscreenRenderer::render(m_window);
    keepSnapshot(image, QStringLiteral("tutorial-portrait"));
    // (20, 20) lies on the dimmed white screen, and (680, 100) inside the brighter exit rectangle.
    EXPECT_LT(qGray(image.pixel(20, 20)), 128) << "the white screen is dimmed";
    EXPECT_GT(qGray(image.pixel(680, 100)), qGray(image.pixel(20, 20)))
        << "the exit rectangle stands out";
}

TEST_F(TutorialTest, ShownFromLandscapeStartsInTheLandscapeRectangle) {
    m_window.transitionToSize({1024, 768}, InterfaceOrientation::LandscapeLeft, 0);
    // A zero advance lets work scheduled by the zero-length transition run before show reads the
    // orientation.
    m_clock.advance(0);
    show();
    EXPECT_EQ(shownFrame(), QRectF(932, 44, 63, 95));
    EXPECT_DOUBLE_EQ(m_tutorial->view()->presentationState().alpha, 0.5);
    EXPECT_TRUE(m_tutorial->portraitView()->isHidden());
    EXPECT_FALSE(m_tutorial->landscapeView()->isHidden());
}

TEST_F(TutorialTest, TapIntoTheRectangleShrinksFadesAndEndsOnce) {
    show();
    run(1.0);
    tap(TutorialViewController::portraitSmallFrame.center());
    EXPECT_TRUE(m_tutorial->isExiting());
    // That the count later reaches exactly one shows the second press is ignored.
    exit(); // a second press while leaving does nothing
    run(TutorialViewController::hintFadeOutDuration);
    EXPECT_EQ(hintsAlpha(), 0.0);
    run(TutorialViewController::shrinkDuration);
    EXPECT_EQ(shownFrame(), TutorialViewController::portraitSmallFrame);
    EXPECT_EQ(m_completions, 0);
    // The 0.1 s margin covers tick rounding; the count stays 0 until the fade ends.
    run(TutorialViewController::fadeOutDuration + 0.1);
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(lastOverlay(), nullptr);
    // A live count of zero shows the controller was destroyed, not only detached.
    EXPECT_EQ(TutorialViewController::liveCount(), 0u);
}

// A new user taps on the hints or on the dimmed keypad: any place on the overlay leaves it.
class TutorialTapTest : public TutorialTest, public ::testing::WithParamInterface<QPointF> {};

TEST_P(TutorialTapTest, ATapAnywhereOnTheOverlayLeavesIt) {
    show();
    run(1.0);
    tap(GetParam());
    EXPECT_TRUE(m_tutorial->isExiting());
    run(2.0);
    EXPECT_EQ(m_completions, 1);
}

// The points are spread over the overlay, one of them near the bottom-left corner.
INSTANTIATE_TEST_SUITE_P(Places, TutorialTapTest,
                         ::testing::Values(QPointF(384, 460), QPointF(384, 870), QPointF(60, 600),
                                           QPointF(5, 1015)));

TEST_F(TutorialTest, TheRotateHintSpeaksOfTheDesktop) {
    show();
    EXPECT_EQ(m_tutorial->hintViews()[2]->text(),
              QStringLiteral("Ctrl+R or a tall window turns the calculator, hiding or showing the "
                             "notes and log"));
}

TEST_F(TutorialTest, RotationSwitchesHintsAndTheExitShrinksIntoTheNewRectangle) {
    show();
    run(1.0);
    // Rotating while the overlay is shown swaps the visible view, and the shrink then targets the
    // landscape rectangle.
    m_window.transitionToSize(QSizeF(1024, 768), InterfaceOrientation::LandscapeRight, 0);
    EXPECT_TRUE(m_tutorial->portraitView()->isHidden());
    EXPECT_FALSE(m_tutorial->landscapeView()->isHidden());
    exit();
    run(TutorialViewController::hintFadeOutDuration + TutorialViewController::shrinkDuration);
    EXPECT_EQ(shownFrame(), TutorialViewController::landscapeSmallFrame);
    run(1.0);
    EXPECT_EQ(m_completions, 1);
}

TEST_F(TutorialTest, AbsentCompletionHandlerIsNotRun) {
    TutorialViewController::showTutorialCompletionHandlerAnimated(m_root, nullptr, true);
    m_tutorial = lastOverlay();
    ASSERT_NE(m_tutorial, nullptr);
    run(1.0);
    exit();
    // Running the empty handler would throw where the overlay goes.
    EXPECT_NO_THROW(run(2.0));
    EXPECT_EQ(lastOverlay(), nullptr);
    EXPECT_EQ(TutorialViewController::liveCount(), 0u);
}

} // namespace
