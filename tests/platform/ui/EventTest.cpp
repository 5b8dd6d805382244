/*
 * Drives touches and key presses through a Window and the shared Application and checks how they
 * are delivered. The tests cover button control events, and hit testing by visibility, alpha,
 * transform and parent bounds. They also cover swipe and tap recognizers with a delegate, a
 * recognized tap cancelling a view's touches, a view removing itself mid-touch, and the first
 * responder chain with key holds. The fixture stamps every touch with its ManualClock's time, and
 * drag advances that clock between moves, so speed checks see exact durations.
 */
#include "Application.h"
#include "Button.h"
#include "GestureRecognizerDelegate.h"
#include "SwipeGestureRecognizer.h"
#include "TapGestureRecognizer.h"
#include "Window.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

class EventTest : public ::testing::Test {
protected:
    // Sends one touch in window coordinates at the clock's current time.
    void touch(TouchPhase phase, QPointF p) { m_window.sendTouch(phase, p, m_clock.now()); }
    // Began at from, then evenly spaced moves, each after seconds/steps, then Ended at to with no
    // more time. For example, (0,0) to (100,0) with the defaults moves to 20, 40, 60, 80 and 100,
    // 0.04 s apart.
    void drag(QPointF from, QPointF to, int steps = 5, double seconds = 0.2) {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            m_clock.advance(seconds / steps);
            touch(TouchPhase::Moved, from + (to - from) * (double(i) / steps));
        }
        touch(TouchPhase::Ended, to);
    }

    ManualClock m_clock;
    Window m_window{QRectF(0, 0, 768, 1024)};
};

TEST_F(EventTest, ATapOnAButtonFiresItsActionOnce) {
    auto* button = m_window.addSubview(std::make_unique<Button>(QRectF(100, 100, 80, 40)));
    int upInside = 0;
    int down = 0;
    button->addTarget(
        this, [&](Control&) { ++upInside; }, ControlEvent::TouchUpInside);
    button->addTarget(
        this, [&](Control&) { ++down; }, ControlEvent::TouchDown);
    // TouchDown fires on Began and highlights the button; moving within it keeps the touch inside.
    touch(TouchPhase::Began, {120, 120});
    EXPECT_TRUE(button->isHighlighted());
    touch(TouchPhase::Moved, {130, 125});
    touch(TouchPhase::Ended, {130, 125});
    EXPECT_EQ(upInside, 1);
    EXPECT_EQ(down, 1);
    EXPECT_FALSE(button->isHighlighted());

    // Lifting far outside is no tap.
    drag({120, 120}, {500, 600});
    EXPECT_EQ(upInside, 1);

    // Drops every target registered with this, so neither action is counted afterwards.
    button->removeTarget(this);
    drag({120, 120}, {121, 121});
    EXPECT_EQ(upInside, 1);
}

// configure prepares the view before the hit test; hit says whether the view should be the one
// found.
struct HitCase {
    const char* name;
    void (*configure)(View&);
    bool hit;
};

class HitTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTable, OnlyVisibleInteractiveViewsTakeTouches) {
    Window window(QRectF(0, 0, 300, 300));
    View* view = window.addSubview(std::make_unique<View>(QRectF(50, 50, 100, 100)));
    GetParam().configure(*view);
    // Tests the view's centre, (100,100) in the window, with no event.
    EXPECT_EQ(window.hitTestWithEvent({100, 100}, nullptr) == view, GetParam().hit);
}

// Alpha 0.005 is too faint to be hit but 0.02 is not, so the cutoff lies between them. Moving by
// 200 puts the view at 250 to 350, away from the point. Shrinking about the centre leaves 95 to
// 105, which still covers it.
INSTANTIATE_TEST_SUITE_P(
    Views, HitTable,
    ::testing::Values(
        HitCase{"plain", [](View&) {}, true},
        HitCase{"hidden", [](View& v) { v.setHidden(true); }, false},
        HitCase{"noInteraction", [](View& v) { v.setUserInteractionEnabled(false); }, false},
        HitCase{"transparent", [](View& v) { v.setAlpha(0.005); }, false},
        HitCase{"faint", [](View& v) { v.setAlpha(0.02); }, true},
        HitCase{"movedAway", [](View& v) { v.setTransform(QTransform::fromTranslate(200, 0)); },
                false},
        HitCase{"shrunkAboutItsCentre",
                [](View& v) { v.setTransform(QTransform::fromScale(0.1, 0.1)); }, true},
        HitCase{"shrunkAboutItsCorner",
                [](View& v) {
                    // With the anchor at the corner placed at (50,50), the shrunk view covers only
                    // 50 to 60, so the point at 100 misses.
                    v.setAnchorPoint({0, 0});
                    v.setCenter({50, 50});
                    v.setTransform(QTransform::fromScale(0.1, 0.1));
                },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventTest, ASubviewOutsideItsParentTakesNoTouches) {
    View* parent = m_window.addSubview(std::make_unique<View>(QRectF(0, 0, 100, 100)));
    // The parent does not clip, yet the subview lying outside its bounds still gets no touch.
    View* outside = parent->addSubview(std::make_unique<View>(QRectF(150, 0, 50, 50)));
    EXPECT_NE(m_window.hitTestWithEvent({160, 10}, nullptr), outside);
}

class RefusingDelegate : public GestureRecognizerDelegate {
public:
    // Accepts only touches whose location given for a null view is below y 500.
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, Touch& touch) override {
        return touch.locationInView(nullptr).y() > 500;
    }
};

// Two recognizers, one Up and one Down, share the delegate and the seen list, so the list shows
// which fired and in what order.
TEST_F(EventTest, SwipesUpAndDownAreRecognisedAndADelegateCanRefuseATouch) {
    std::vector<SwipeDirection> seen;
    RefusingDelegate delegate;
    for (SwipeDirection direction : {SwipeDirection::Up, SwipeDirection::Down}) {
        auto swipe = std::make_unique<SwipeGestureRecognizer>([&](GestureRecognizer& r) {
            seen.push_back(static_cast<SwipeGestureRecognizer&>(r).direction());
        });
        swipe->setDirection(direction);
        swipe->setDelegate(&delegate);
        m_window.addGestureRecognizer(std::move(swipe));
    }
    // Up by 200 in 0.2 s; the next drag goes down by 200 with a drift of 10.
    drag({300, 900}, {300, 700});
    drag({300, 600}, {310, 800});
    drag({300, 300}, {300, 100});         // starts where the delegate refuses
    // 200 across against 20 down is mostly sideways.
    drag({300, 900}, {500, 880});         // sideways: neither
    drag({300, 900}, {300, 700}, 5, 3.0); // too slow
    EXPECT_EQ(seen, (std::vector<SwipeDirection>{SwipeDirection::Up, SwipeDirection::Down}));
}

// Records each touch callback as one letter in log.
class TouchLog : public View {
public:
    using View::View;
    void touchesBeganWithEvent(const TouchSet&, Event*) override { log += "b"; }
    void touchesMovedWithEvent(const TouchSet&, Event*) override { log += "m"; }
    void touchesEndedWithEvent(const TouchSet&, Event*) override { log += "e"; }
    void touchesCancelledWithEvent(const TouchSet&, Event*) override { log += "c"; }
    std::string log;
};

// A window-level tap recognizer over a plain view and a button.
TEST_F(EventTest, ARecognisedTapCancelsTheViewsTouchesButLeavesButtonsTheirTap) {
    auto* plain = m_window.addSubview(std::make_unique<TouchLog>(QRectF(0, 0, 100, 100)));
    auto* button = m_window.addSubview(std::make_unique<Button>(QRectF(200, 0, 100, 100)));
    int taps = 0;
    int actions = 0;
    m_window.addGestureRecognizer(
        std::make_unique<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    button->addTarget(
        this, [&](Control&) { ++actions; }, ControlEvent::TouchUpInside);

    drag({50, 50}, {52, 52}, 1);
    EXPECT_EQ(taps, 1);
    // The view got Began and Moved, then Cancelled instead of Ended once the tap was recognized.
    EXPECT_EQ(plain->log, "bmc");

    drag({250, 50}, {252, 52}, 1);
    // On the button the recognizer does not fire, and the button still gets its own TouchUpInside.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(actions, 1);
}

// The button destroys itself on TouchDown; the later Moved and Ended must reach no one and must
// not repeat the action.
TEST_F(EventTest, AViewRemovedDuringItsOwnTouchHandlingIsHarmless) {
    auto* button = m_window.addSubview(std::make_unique<Button>(QRectF(0, 0, 100, 100)));
    int calls = 0;
    button->addTarget(
        this,
        [&](Control& sender) {
            ++calls;
            (void)sender.removeFromSuperview(); // destroys the button
        },
        ControlEvent::TouchDown);
    touch(TouchPhase::Began, {50, 50});
    touch(TouchPhase::Moved, {60, 60});
    touch(TouchPhase::Ended, {60, 60});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(m_window.subviews().empty());
}

// Can take the focus. Text arrives through insertText and Backspace through a key command;
// backspaces is mutable because keyCommands is const.
class TextTaker : public View {
public:
    bool canBecomeFirstResponder() const override { return true; }
    std::vector<KeyCommand> keyCommands() const override {
        return {
            KeyCommand{KeyCommand::inputBackspace, KeyModifiers::None, [this] { ++backspaces; }}};
    }
    void insertText(const std::string& text) override { typed += text; }
    std::string typed;
    mutable int backspaces = 0;
};

// Cannot take the focus itself but handles Escape when a key travels up from a subview.
class EscapeTaker : public View {
public:
    std::vector<KeyCommand> keyCommands() const override {
        return {KeyCommand{KeyCommand::inputEscape, KeyModifiers::None, [this] { ++escapes; }}};
    }
    mutable int escapes = 0;
};

TEST_F(EventTest, KeysGoToTheFirstResponderAndUpItsChain) {
    auto* outer = m_window.addSubview(std::make_unique<EscapeTaker>());
    auto* field = outer->addSubview(std::make_unique<TextTaker>());
    View plain;
    // A plain view refuses the focus.
    EXPECT_FALSE(plain.becomeFirstResponder());
    ASSERT_TRUE(field->becomeFirstResponder());
    Application& app = Application::shared();
    // sendKeyPress returns true when something along the chain handled the key.
    EXPECT_TRUE(app.sendKeyPress("5", KeyModifiers::None, "5"));
    EXPECT_TRUE(app.sendKeyPress("+", KeyModifiers::None, "+"));
    EXPECT_TRUE(app.sendKeyPress(KeyCommand::inputBackspace, KeyModifiers::None, "\b"));
    // The field has no Escape command, so Escape goes up to outer.
    EXPECT_TRUE(app.sendKeyPress(KeyCommand::inputEscape, KeyModifiers::None, "\x1b"));
    EXPECT_EQ(field->typed, "5+");
    EXPECT_EQ(field->backspaces, 1);
    EXPECT_EQ(outer->escapes, 1);

    (void)field->removeFromSuperview();
    EXPECT_EQ(app.firstResponder(), nullptr);
    // With no first responder a key is unhandled.
    EXPECT_FALSE(app.sendKeyPress("7", KeyModifiers::None, "7"));

    // Taking off a container takes the focus from the view inside it as well.
    auto* inner = outer->addSubview(std::make_unique<TextTaker>());
    ASSERT_TRUE(inner->becomeFirstResponder());
    // taken keeps outer and inner alive after they leave the window.
    const std::unique_ptr<View> taken = outer->removeFromSuperview();
    EXPECT_EQ(app.firstResponder(), nullptr);
}

// Its Escape starts a hold of its own, as a Return that closes an editor does.
class ClosingField : public TextTaker {
public:
    std::vector<KeyCommand> keyCommands() const override {
        return {KeyCommand{KeyCommand::inputEscape, KeyModifiers::None,
                           [] { Application::shared().holdKeyPresses(); }}};
    }
};

// Keys held while an input comes on screen are delivered in order once it is up; a
// key that starts another hold keeps the rest waiting until that one ends too.
TEST_F(EventTest, HeldKeysArriveInOrderWhenTheLastHoldEnds) {
    auto* field = m_window.addSubview(std::make_unique<ClosingField>());
    ASSERT_TRUE(field->becomeFirstResponder());
    Application& app = Application::shared();
    app.holdKeyPresses();
    app.holdKeyPresses();
    EXPECT_TRUE(app.sendKeyPress("1", KeyModifiers::None, "1"));
    EXPECT_TRUE(app.sendKeyPress(KeyCommand::inputEscape, KeyModifiers::None, "\x1b"));
    EXPECT_TRUE(app.sendKeyPress("2", KeyModifiers::None, "2"));
    // One hold remains, so nothing is delivered yet.
    app.releaseKeyPresses();
    EXPECT_EQ(field->typed, "");
    // Delivers 1, then the Escape, which starts a new hold and leaves 2 waiting.
    app.releaseKeyPresses();
    EXPECT_EQ(field->typed, "1");
    EXPECT_TRUE(app.areKeyPressesHeld());
    // A key typed now waits behind the 2.
    EXPECT_TRUE(app.sendKeyPress("3", KeyModifiers::None, "3"));
    // Ends the Escape's hold, delivering 2 and then 3 in order.
    app.releaseKeyPresses();
    EXPECT_EQ(field->typed, "123");
    EXPECT_FALSE(app.areKeyPressesHeld());
}

// Counts every resign request and allows it only when allowResign is set.
class StubbornField : public TextTaker {
public:
    bool resignFirstResponder() override {
        ++resignCalls;
        return allowResign && TextTaker::resignFirstResponder();
    }
    int resignCalls = 0;
    bool allowResign = false;
};

TEST_F(EventTest, TheFocusLeavesThroughTheResponderOwnResign) {
    auto* stubborn = m_window.addSubview(std::make_unique<StubbornField>());
    auto* other = m_window.addSubview(std::make_unique<TextTaker>());
    ASSERT_TRUE(stubborn->becomeFirstResponder());
    // The stubborn field refuses to resign, so the other view cannot take the focus; that is the
    // first resign call.
    EXPECT_FALSE(other->becomeFirstResponder());
    EXPECT_TRUE(stubborn->isFirstResponder());
    stubborn->allowResign = true;
    EXPECT_TRUE(other->becomeFirstResponder());
    // One refused resign and one accepted.
    EXPECT_EQ(stubborn->resignCalls, 2);
    EXPECT_TRUE(other->isFirstResponder());
}

} // namespace
