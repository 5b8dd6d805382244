// Typing on a hardware keyboard: keys go through the window's key path to the hidden
// listener, which opens the expression editor; Return and Escape finish or cancel it.
#include "ScreenFixture.h"

#include <PaintingView.h>

#include <Calculator.h>

#include <Device.h>
#include <KeyboardListenerView.h>
#include <MenuController.h>
#include <NotificationCenter.h>
#include <PopoverController.h>
#include <PopoverEditLogEntry.h>
#include <TextView.h>
#include <Timer.h>

namespace {

using ui::KeyCommand;
using ui::KeyModifiers;
using ui::PopoverController;

class KeyboardFixture : public ScreenFixture {
protected:
    // Launched with the keypad's slide ended: its end takes the keyboard focus back.
    void launch(std::unique_ptr<CalculatorViewController> controller = nullptr) {
        ScreenFixture::launch(std::move(controller));
        m_clock.advance(1.0);
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        ui::Device::current().setProfile(ui::DeviceProfile::tablet());
    }
    static bool key(const std::string& input, const std::string& text = {},
                    KeyModifiers modifiers = KeyModifiers::None) {
        return ui::Application::shared().sendKeyPress(input, modifiers, text);
    }
    static void type(const std::string& text) {
        for (char c : text)
            key(std::string(1, c), std::string(1, c));
    }
    void typeAndSettle(const std::string& text) {
        type(text);
        m_clock.advance(1.0);
    }
    [[nodiscard]] KeyboardEntry& keyboard() const { return screen().keyboardEntry(); }
    [[nodiscard]] PopoverEditLogEntry& editor() const {
        return *keyboard().keyboardEntryViewController();
    }
    [[nodiscard]] QString editorText() const { return editor().textBox()->text(); }
    [[nodiscard]] bool editorShown() const {
        const ui::PopoverController* popover = keyboard().keyboardEntryPopoverController();
        return popover && popover->isPopoverVisible();
    }
    [[nodiscard]] bool listening() const {
        return keyboard().hiddenTextField()->isFirstResponder();
    }
};

struct TypedRow {
    std::vector<QString> keysBefore;
    std::string typed;
    QString editor;
    QString display;  // after Return
    QString equation; // after Return
};

class TypedEntryTest : public KeyboardFixture, public ::testing::WithParamInterface<TypedRow> {};

TEST_P(TypedEntryTest, TypedTextOpensTheEditorAndReturnEvaluatesIt) {
    launch();
    pressKeys(GetParam().keysBefore);
    ASSERT_TRUE(listening());
    type(GetParam().typed);
    m_clock.advance(0);
    EXPECT_TRUE(editorShown()) << "the editor opens at the first key, without waiting";
    m_clock.advance(1.0);
    EXPECT_EQ(editorText(), GetParam().editor);
    EXPECT_TRUE(editor().textBox()->isFirstResponder());

    key(KeyCommand::inputReturn, "\r");
    m_clock.advance(0);
    EXPECT_EQ(display(), GetParam().display) << "the result shows at once";
    EXPECT_EQ(equation(), GetParam().equation);
    m_clock.advance(1.0);
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(listening());
    // The next key opens the editor again.
    type("1");
    m_clock.advance(0);
    EXPECT_TRUE(editorShown());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypedEntryTest,
    ::testing::Values(TypedRow{{}, "2*3+1", "2*3+1", "7", "2 × 3 + 1 ="},
                      // An operator after a result continues from it; a digit starts afresh.
                      TypedRow{{"1", "2", "="}, "+3", "12+3", "15", "12 + 3 ="},
                      TypedRow{{"1", "2", "="}, "5", "5", "5", "5 ="},
                      // After an error the failed expression comes back for mending.
                      TypedRow{
                          {"1", "÷", "0", "="}, "+1", "1 / 0.0 +1", "Undefined", "1 ÷ 0.0 + 1 ="},
                      // Mid-calculation the pending expression, with the entry, is kept.
                      TypedRow{{"2", "+", "3"}, "*4", "2 +3*4", "14", "2 + 3 × 4 ="}));

TEST_F(KeyboardFixture, BackspaceOpensTheEditorOnTheCurrentExpression) {
    launch();
    pressKeys({"2", "+", "3"});
    key(KeyCommand::inputBackspace, "\b");
    m_clock.advance(1.0);
    EXPECT_TRUE(editorShown());
    EXPECT_EQ(editorText(), QStringLiteral("2 +3"));
    key(KeyCommand::inputEscape, "\x1b");
    m_clock.advance(1.0);

    pressKeys({"="});
    key(KeyCommand::inputBackspace, "\b");
    m_clock.advance(1.0);
    EXPECT_TRUE(editorShown());
    EXPECT_EQ(editorText(), QString()); // empty after a valid result
}

TEST_F(KeyboardFixture, EscapeClearsOnlyWhileTheListenerHasTheFocus) {
    launch();
    pressKeys({"4", "+", "7"});
    ASSERT_TRUE(listening());
    key(KeyCommand::inputEscape, "\x1b"); // "C": the entry only
    EXPECT_EQ(display(), QStringLiteral("0"));
    EXPECT_EQ(equation(), QStringLiteral("4 +"));

    // With the editor open, Escape cancels it and leaves the calculation alone.
    typeAndSettle("9");
    ASSERT_TRUE(editorShown());
    key(KeyCommand::inputEscape, "\x1b");
    m_clock.advance(1.0);
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(equation(), QStringLiteral("4 +"));
    EXPECT_EQ(display(), QStringLiteral("0"));
    EXPECT_TRUE(listening());

    key(KeyCommand::inputEscape, "\x1b"); // now "AC"
    EXPECT_EQ(equation(), QString());
}

TEST_F(KeyboardFixture, CancelAndAClickOutsideLeaveTheCalculatorAsItWas) {
    launch();
    pressKeys({"8", "×"});
    typeAndSettle("5");
    editor().cancelEditing();
    m_clock.advance(1.0);
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(equation(), QStringLiteral("8 ×"));
    EXPECT_TRUE(listening());

    typeAndSettle("6");
    m_delegate->window().sendTouch(ui::TouchPhase::Began, QPointF(5, 5), m_clock.now());
    m_delegate->window().sendTouch(ui::TouchPhase::Ended, QPointF(5, 5), m_clock.now());
    m_clock.advance(KeyboardEntry::checkInterval + 0.5);
    EXPECT_FALSE(editorShown());
    // The closed editor's text box no longer takes the keys: the listener does.
    EXPECT_TRUE(listening());
    typeAndSettle("1");
    EXPECT_EQ(editorText(), QStringLiteral("8 *1"));
}

TEST_F(KeyboardFixture, ASecondCharacterBeforeTheEditorHasTheFocusIsNotActedOnTwice) {
    launch();
    KeyboardListenerView& listener = *keyboard().hiddenTextField();
    listener.insertText("1");
    EXPECT_EQ(editorText(), QStringLiteral("1"));
    // The listener, given the focus back by hand, still waits for the focus to be taken.
    ASSERT_TRUE(listener.becomeFirstResponder());
    listener.insertText("2");
    EXPECT_EQ(editorText(), QStringLiteral("1"));
}

TEST_F(KeyboardFixture, OnAPhoneTheEditorIsPresentedOverTheScreen) {
    ui::Device::current().setProfile(ui::DeviceProfile::phone());
    launch();
    EXPECT_EQ(keyboard().keyboardEntryPopoverController(), nullptr);
    typeAndSettle("4*5");
    EXPECT_EQ(screen().presentedViewController(), &editor());
    EXPECT_EQ(editorText(), QStringLiteral("4*5"));
    key(KeyCommand::inputReturn, "\r");
    m_clock.advance(1.0);
    EXPECT_EQ(screen().presentedViewController(), nullptr);
    EXPECT_EQ(display(), QStringLiteral("20"));
    EXPECT_TRUE(listening());
}

TEST_F(KeyboardFixture, OnlyThisAppsOwnKeyboardPausesTheCheck) {
    launch();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.postNotificationName(UIKeyboardWillShowNotification); // no word whose it is
    EXPECT_FALSE(screen().ignoresKeyboardCheck());
    center.postNotificationName(UIKeyboardWillShowNotification, nullptr,
                                {{UIKeyboardIsLocalUserInfoKey, true}});
    EXPECT_TRUE(screen().ignoresKeyboardCheck());
    center.postNotificationName(UIKeyboardDidHideNotification, nullptr,
                                {{UIKeyboardIsLocalUserInfoKey, false}});
    EXPECT_TRUE(screen().ignoresKeyboardCheck());
    center.postNotificationName(UIKeyboardWillHideNotification, nullptr,
                                {{UIKeyboardIsLocalUserInfoKey, true}});
    EXPECT_FALSE(screen().ignoresKeyboardCheck());
}

TEST_F(KeyboardFixture, AnUnloadedViewTakesTheListenerAndTheCheckWithIt) {
    launch();
    KeyboardListenerView* listener = keyboard().hiddenTextField();
    ASSERT_TRUE(listener->isFirstResponder());
    screen().viewDidUnload();
    EXPECT_EQ(keyboard().hiddenTextField(), nullptr);
    EXPECT_FALSE(keyboard().keyboardCheckTimer()->isValid());
    // The old listener (still in the view here) lost the focus: no check gives it back.
    ASSERT_TRUE(listener->resignFirstResponder());
    m_clock.advance(4 * KeyboardEntry::checkInterval);
    EXPECT_FALSE(listener->isFirstResponder());
    EXPECT_FALSE(screen().checkForHardwareKeyboardListening());
    EXPECT_FALSE(listener->isFirstResponder());
    // The editor's Done after the unload evaluates and hands the focus to no listener.
    screen().showKeyboardEntryView();
    keyboard().keyboardEntryViewController()->setTextFromExpression(QStringLiteral("6*7"));
    screen().keyboardEntryFinished();
    m_clock.advance(1.0);
    EXPECT_EQ(QString::fromStdString(screen().calculator()->DisplayString()), QStringLiteral("42"));
    EXPECT_FALSE(listener->isFirstResponder());
    EXPECT_FALSE(editorShown());
}

// A view that can take the focus, standing in for the notes' drawing.
class FocusableView : public ui::View {
public:
    using ui::View::View;
    [[nodiscard]] bool canBecomeFirstResponder() const override { return true; }
};

TEST_F(KeyboardFixture, TheCheckTakesTheFocusBackOnlyWhenItIsFree) {
    launch();
    const double tick = KeyboardEntry::checkInterval;
    ui::Responder* listener = keyboard().hiddenTextField();
    ASSERT_TRUE(listener->resignFirstResponder());
    m_clock.advance(tick);
    EXPECT_TRUE(listener->isFirstResponder());

    // Something inside the notes' drawing holds the focus.
    ASSERT_NE(outlets().vNotesPainting, nullptr);
    auto* painting = outlets().vNotesPainting->addSubview(std::make_unique<FocusableView>());
    ASSERT_TRUE(painting->becomeFirstResponder());
    m_clock.advance(2 * tick);
    EXPECT_TRUE(painting->isFirstResponder());
    (void)painting->resignFirstResponder();

    // Another input (the log's editor) says it needs the keyboard.
    bool logEditing = true;
    screen().addKeyboardFocusHolder([&logEditing] { return logEditing; });
    m_clock.advance(2 * tick);
    EXPECT_FALSE(listener->isFirstResponder());
    logEditing = false;
    m_clock.advance(tick);
    EXPECT_TRUE(listener->isFirstResponder());

    // A window narrower than the screen still owns its keyboard.
    (void)listener->resignFirstResponder();
    m_delegate->window().setBounds(QRectF(0, 0, 500, 1024));
    m_clock.advance(tick);
    EXPECT_TRUE(listener->isFirstResponder());
}

TEST_F(KeyboardFixture, ALabelsMenuHoldsTheFocusUntilItHides) {
    launch();
    tap(*outlets().displayLabel);
    m_clock.advance(CalcDisplayLabel::menuDelay);
    ASSERT_TRUE(ui::MenuController::shared().isMenuVisible());
    m_clock.advance(4 * KeyboardEntry::checkInterval);
    EXPECT_TRUE(outlets().displayLabel->isFirstResponder());
    EXPECT_TRUE(outlets().displayLabel->isHighlighted());

    ui::MenuController::shared().setMenuVisibleAnimated(false, false);
    m_clock.advance(0);
    EXPECT_FALSE(outlets().displayLabel->isHighlighted());
    EXPECT_TRUE(listening());
}

} // namespace
