/*
 * Tests the ui::View animation system. Values set inside an animation block change the model at
 * once, while presentationState follows along the curve as a ManualClock advances. Both
 * block-style animateWithDuration and begin/commitAnimations with a delegate are covered. The
 * tests check that each end is reported exactly once, on a later clock turn, with finished false
 * when an animation is removed, replaced or its view destroyed. The fixture's clock is declared
 * first, so it exists before the view.
 */
#include "AnimationDelegate.h"
#include "View.h"
#include "Window.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::View;

// One delegate callback; the context pointer is not kept.
struct Report {
    std::optional<std::string> identifier;
    bool finished;
};

class RecordingDelegate : public ui::AnimationDelegate {
public:
    void animationDidStopFinishedContext(const std::optional<std::string>& identifier,
                                         bool finished, void*) override {
        reports.push_back({identifier, finished});
    }
    std::vector<Report> reports;
};

class AnimationTest : public ::testing::Test {
protected:
    ManualClock m_clock;
    // A 100 by 100 view at the origin has its centre at (50, 50), which is where the position
    // animations below start.
    View m_view{QRectF(0, 0, 100, 100)};
    RecordingDelegate m_delegate;
};

// The model jumps to 250 at once. Halfway through the ease-in-out curve the drawn x is 50 + 0.5 *
// (250 - 50) = 150.
TEST_F(AnimationTest, ModelChangesAtOnceWhileTheDrawnValueFollows) {
    View::animateWithDuration(1.0, [&] { m_view.setCenter({250, 50}); });
    EXPECT_EQ(m_view.center(), QPointF(250, 50));
    EXPECT_EQ(m_view.presentationState().position, QPointF(50, 50));
    m_clock.advance(0.5);
    EXPECT_DOUBLE_EQ(m_view.presentationState().position.x(),
                     150.0); // half way on the ease-in-out curve
    m_clock.advance(0.5);
    EXPECT_EQ(m_view.presentationState().position, QPointF(250, 50));
}

// A zero duration is still reported once and never inside commitAnimations. The two later clock
// turns together give exactly one report, with the name given to beginAnimations.
TEST_F(AnimationTest, ZeroDurationNamedAnimationReportsItsEndOnce) {
    View::beginAnimations("moveToLeft");
    View::setAnimationDuration(0.0);
    View::setAnimationDelegate(&m_delegate);
    m_view.setCenter({10, 10});
    View::commitAnimations();
    EXPECT_TRUE(m_delegate.reports.empty()); // on a later turn, not inside the commit
    m_clock.advance(0);
    m_clock.advance(5);
    ASSERT_EQ(m_delegate.reports.size(), 1u);
    EXPECT_EQ(m_delegate.reports[0].identifier, "moveToLeft");
    EXPECT_TRUE(m_delegate.reports[0].finished);
    EXPECT_EQ(m_view.presentationState().position, QPointF(10, 10));
}

// Removing the animation at 0.25 s snaps the drawn alpha to the model's 0. The delegate hears
// finished false once, even after 2 more seconds.
TEST_F(AnimationTest, RemovedAnimationStillReportsItsEndOnceUnfinished) {
    View::beginAnimations(std::nullopt);
    View::setAnimationDuration(1.0);
    View::setAnimationDelegate(&m_delegate);
    m_view.setAlpha(0.0);
    View::commitAnimations();
    m_clock.advance(0.25);
    m_view.removeAllAnimations();
    EXPECT_EQ(m_view.presentationState().alpha, 0.0);
    m_clock.advance(2.0);
    ASSERT_EQ(m_delegate.reports.size(), 1u);
    EXPECT_FALSE(m_delegate.reports[0].identifier.has_value());
    EXPECT_FALSE(m_delegate.reports[0].finished);
}

// The block that changes nothing reports finished true before the 0.2 s animation ends, so it does
// not wait out its 0.3 s. The other two end in order of duration.
TEST_F(AnimationTest, CompletionsRunInOrderOfTheirEnds) {
    std::vector<std::string> order;
    View other(QRectF(0, 0, 10, 10));
    View::animateWithDuration(
        0.5, [&] { m_view.setAlpha(0.5); }, [&](bool) { order.push_back("long"); });
    View::animateWithDuration(
        0.2, [&] { other.setAlpha(0.5); }, [&](bool) { order.push_back("short"); });
    View::animateWithDuration(
        0.3, [] {}, [&](bool finished) { order.push_back(finished ? "empty" : "?"); });
    m_clock.advance(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"empty", "short", "long"}));
}

// FromCurrentState starts the second animation at the drawn x of 100, halfway from 50 to 150. The
// replaced animation reports false and the new one true.
TEST_F(AnimationTest, ANewAnimationOfTheSamePropertyReplacesTheOld) {
    std::vector<bool> finished;
    View::animateWithDuration(
        1.0,
        [&] {
            m_view.setCenter({150, 50});
        },
        [&](bool f) { finished.push_back(f); });
    m_clock.advance(0.5);
    ui::AnimationOptions options;
    options.start = ui::AnimationStart::FromCurrentState;
    View::animateWithDuration(
        1.0, 0.0, options,
        [&] {
            m_view.setCenter({50, 50});
        },
        [&](bool f) { finished.push_back(f); });
    EXPECT_DOUBLE_EQ(m_view.presentationState().position.x(), 100.0); // starts where it was drawn
    m_clock.advance(1.0);
    EXPECT_EQ(finished, (std::vector<bool>{false, true}));
}

// During the 1.0 s delay the drawn alpha stays at 1.0, and the 0.5 s animation ends by 1.5 s.
// Setting the centre to its own value captures no animation.
TEST_F(AnimationTest, DelayHoldsTheOldValueAndSettersWithoutChangeCaptureNothing) {
    bool done = false;
    View::animateWithDuration(
        0.5, 1.0, {},
        [&] {
            m_view.setCenter(m_view.center()); // no change: nothing to animate
            m_view.setAlpha(0.0);
        },
        [&](bool finished) { done = finished; });
    m_clock.advance(0.9);
    EXPECT_EQ(m_view.presentationState().alpha, 1.0);
    EXPECT_FALSE(done);
    m_clock.advance(0.6);
    EXPECT_TRUE(done);
    EXPECT_EQ(m_view.presentationState().alpha, 0.0);
}

// The delegate is destroyed before the end, and the later clock turn must not call it. The model
// alpha stays 0.3.
TEST_F(AnimationTest, ADelegateThatIsGoneHearsNothing) {
    auto delegate = std::make_unique<RecordingDelegate>();
    View::beginAnimations("gone");
    View::setAnimationDuration(0.5);
    View::setAnimationDelegate(delegate.get());
    m_view.setAlpha(0.3);
    View::commitAnimations();
    delegate.reset();
    m_clock.advance(1.0); // must not reach the destroyed delegate
    EXPECT_EQ(m_view.alpha(), 0.3);
}

// Destroying the view ends its animation: the completion runs once with false.
TEST_F(AnimationTest, ViewDestroyedWhileAnimatingEndsItsAnimation) {
    bool finished = true;
    int calls = 0;
    auto view = std::make_unique<View>(QRectF(0, 0, 10, 10));
    View::animateWithDuration(
        1.0, [&] { view->setAlpha(0.0); },
        [&](bool f) {
            finished = f;
            ++calls;
        });
    view.reset();
    m_clock.advance(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(finished);
}

} // namespace

namespace {

// A change made without animation while an animation runs shows only once the animation
// has gone; the window is asked for that frame, as nothing else may ask for one.
TEST(AnimationEnd, TheEndOfAnAnimationAsksTheWindowForAFrame) {
    // The change made without animation moves the model to 300 while the drawn x still follows the
    // animation toward 250. Once the 0.5 s ends, the drawn x is 300, and the window must ask for a
    // frame.
    ManualClock clock;
    ui::Window window(QRectF(0, 0, 400, 400));
    View* view = window.addSubview(std::make_unique<View>(QRectF(0, 0, 100, 100)));
    View::animateWithDuration(0.5, [&] { view->setCenter({250, 50}); });
    View::performWithoutAnimation([&] { view->setCenter({300, 50}); });
    clock.advance(0.45);
    EXPECT_LT(view->presentationState().position.x(), 251) << "on the animation's way";
    (void)window.takeDisplayRequest(); // that frame is painted
    clock.advance(0.1);
    EXPECT_EQ(view->presentationState().position, QPointF(300, 50));
    EXPECT_TRUE(window.isDisplayRequested());
}

} // namespace
