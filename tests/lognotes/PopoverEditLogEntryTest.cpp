/*
 * Tests the log-entry editor in two layers. The first layer is the static text mappings between
 * typed ASCII operators and their display symbols, checked through parameterised tables. The
 * second is the live editor, hosted as the root of a key window so simulated key presses reach its
 * text box. The EditorTest fixture counts calls to the done and cancel callbacks, so each test can
 * check that Return, a trailing equals sign, Escape or a bar button finishes or cancels exactly
 * once. Layout tests pick the device profile before the editor is built, and TearDown sets the
 * tablet profile again so a phone test does not carry over.
 */
#include <Application.h>
#include <BarButtonItem.h>
#include <Device.h>
#include <LocaleSeparatorCache.h>
#include <NavigationBar.h>
#include <NavigationItem.h>
#include <NotificationCenter.h>
#include <Pasteboard.h>
#include <PopoverEditLogEntry.h>
#include <TextView.h>
#include <Window.h>

#include <gtest/gtest.h>

namespace {

using ui::KeyCommand;
using ui::KeyModifiers;

// One row of the ASCII-to-display table: the typed text and the text prettyFromAscii must return
// for it.
struct Mapping {
    const char* from;
    const char* to;
};

class AsciiToPrettyTest : public ::testing::TestWithParam<Mapping> {};

TEST_P(AsciiToPrettyTest, MapsTypedOperators) {
    EXPECT_EQ(PopoverEditLogEntry::prettyFromAscii(QString::fromUtf8(GetParam().from)),
              QString::fromUtf8(GetParam().to));
}

// Operators map one for one, so 12*3-4/2 becomes 12×3−4÷2. Only the lowercase names are mapped, so
// Pi and SQRT pass through. A minus that is already pretty is left alone, and other function names
// such as sin and cos are untouched.
INSTANTIATE_TEST_SUITE_P(Texts, AsciiToPrettyTest,
                         ::testing::Values(Mapping{"12*3-4/2", "12×3−4÷2"},
                                           Mapping{"sqrt(2)+pi", "√(2)+π"},
                                           Mapping{"log2(8)", "log₂(8)"}, Mapping{"2−1", "2−1"},
                                           Mapping{"Pi+SQRT(4)=", "Pi+SQRT(4)="},
                                           Mapping{"sin(30) cos(1.5)", "sin(30) cos(1.5)"}));

// A row for asciiFromPretty: the grouping separator to strip first, the display text, and the
// ASCII expected after stripping and mapping back.
struct Reverse {
    const char* grouping;
    const char* from;
    const char* to;
};

class PrettyToAsciiTest : public ::testing::TestWithParam<Reverse> {};

TEST_P(PrettyToAsciiTest, MapsDisplaySymbolsAfterDroppingGrouping) {
    EXPECT_EQ(PopoverEditLogEntry::asciiFromPretty(QString::fromUtf8(GetParam().from),
                                                   QString::fromUtf8(GetParam().grouping)),
              QString::fromUtf8(GetParam().to));
}

// The separator is removed before symbols are mapped, so 1,234×π gives 1234*pi. A non-breaking
// space works as a separator too. The comma in 1 000,5 survives because only the given grouping
// string is dropped. With an empty separator nothing is stripped.
INSTANTIATE_TEST_SUITE_P(Texts, PrettyToAsciiTest,
                         ::testing::Values(Reverse{",", "1,234×π", "1234*pi"},
                                           Reverse{".", "1.234", "1234"},
                                           Reverse{",", "√(2)−log₂(8)÷2", "sqrt(2)-log2(8)/2"},
                                           Reverse{"\u00a0", "1\u00a0000,5×2", "1000,5*2"},
                                           Reverse{"", "sin(30)=", "sin(30)="}));

// The editor as the root of a key window, so keys reach its text field.
class EditorTest : public ::testing::Test {
protected:
    // Separators are cached for the C locale before each test so conversions do not depend on the
    // machine's locale; the one test that switches locale puts C back itself.
    void SetUp() override { cacheSeparatorsForLocale(QLocale::c()); }

    // Sets the profile first, then builds the editor with callbacks that bump the counters. It
    // hands ownership to the window and keeps a raw pointer, which stays valid while m_window
    // holds the controller. The text box must become first responder for the key helpers to reach
    // it.
    PopoverEditLogEntry& show(ui::UserInterfaceIdiom idiom = ui::UserInterfaceIdiom::Pad) {
        ui::Device::current().setProfile(idiom == ui::UserInterfaceIdiom::Pad
                                             ? ui::DeviceProfile::tablet()
                                             : ui::DeviceProfile::phone());
        auto editor =
            std::make_unique<PopoverEditLogEntry>([this] { ++m_done; }, [this] { ++m_cancelled; });
        // Taken before the move, since the unique_ptr is empty afterwards.
        m_editor = editor.get();
        m_window.setRootViewController(std::move(editor));
        m_window.makeKeyAndVisible();
        EXPECT_TRUE(m_editor->textBox()->becomeFirstResponder());
        return *m_editor;
    }
    // Puts the tablet profile back so a phone test does not change the device that later tests
    // see.
    void TearDown() override { ui::Device::current().setProfile(ui::DeviceProfile::tablet()); }

    // Sends one key press through the application: input names the key and text is what it would
    // insert. It returns what sendKeyPress reports, which EscapeCancelsOnce expects to be true.
    static bool key(const std::string& input, const std::string& text,
                    KeyModifiers modifiers = KeyModifiers::None) {
        return ui::Application::shared().sendKeyPress(input, modifiers, text);
    }
    // Sends each byte as its own press with the same key and text, so only single-byte characters
    // are typed as intended.
    static void type(const std::string& text) {
        for (char c : text)
            key(std::string(1, c), std::string(1, c));
    }

    // A portrait tablet-sized window that owns the editor once show() has run.
    ui::Window m_window{QRectF(0, 0, 768, 1024)};
    // Non-owning; null until show() runs, and tests that build their own editor leave it null.
    PopoverEditLogEntry* m_editor = nullptr;
    // Bumped by the editor's done and cancel callbacks; each finishing path must add exactly one.
    int m_done = 0;
    int m_cancelled = 0;
};

TEST_F(EditorTest, TypingBackspaceArrowsAndPaste) {
    PopoverEditLogEntry& editor = show();
    type("12*3");
    key(KeyCommand::inputBackspace, "\b");
    // Backspace leaves 12*, and the left arrow puts the caret before the star. Typing 0 then gives
    // 120* with the caret still before the star, which is where the paste lands.
    key(KeyCommand::inputLeftArrow, "");
    type("0");
    ui::Pasteboard::general().setString(QStringLiteral("+pi\n-1"));
    // Control-V inserts at the caret, so the pasted text goes between 120 and the trailing star.
    key("v", "v", KeyModifiers::Control);
    // A pasted newline is kept; only a lone Return finishes.
    EXPECT_EQ(editor.textBox()->text(), QStringLiteral("120+pi\n-1*"));
    // The pretty form maps pi, the minus and the star but keeps the newline as it is.
    EXPECT_EQ(editor.getPrettyEquationText(), QStringLiteral("120+π\n−1×"));
    // Neither typing nor a pasted newline may finish or cancel.
    EXPECT_EQ(m_done + m_cancelled, 0);
}

TEST_F(EditorTest, ReturnFinishesOnceWithoutANewline) {
    PopoverEditLogEntry& editor = show();
    type("1+2");
    // The Return is consumed rather than inserted, so the text stays 1+2, and finishing resigns
    // the text box as first responder.
    key(KeyCommand::inputReturn, "\r");
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(m_cancelled, 0);
    EXPECT_EQ(editor.textBox()->text(), QStringLiteral("1+2"));
    EXPECT_NE(ui::Application::shared().firstResponder(), editor.textBox());
}

TEST_F(EditorTest, AnEqualsSignTypedAtTheEndFinishesLikeReturn) {
    PopoverEditLogEntry& editor = show();
    type("1+2");
    // The caret moves before the 2, so the next = is not at the end.
    key(KeyCommand::inputLeftArrow, "");
    type("="); // not at the end: an ordinary character
    EXPECT_EQ(m_done, 0);
    EXPECT_EQ(editor.textBox()->text(), QStringLiteral("1+=2"));
    // Back at the end, the second = finishes and is not inserted, so the text keeps only the =
    // typed earlier.
    key(KeyCommand::inputRightArrow, "");
    type("=");
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(m_cancelled, 0);
    EXPECT_EQ(editor.textBox()->text(), QStringLiteral("1+=2"));
    EXPECT_NE(ui::Application::shared().firstResponder(), editor.textBox());
}

TEST_F(EditorTest, EscapeCancelsOnce) {
    PopoverEditLogEntry& editor = show();
    type("1");
    // Escape cancels even with text in the box, and the press is reported as handled.
    EXPECT_TRUE(key(KeyCommand::inputEscape, "\x1b"));
    EXPECT_EQ(m_cancelled, 1);
    EXPECT_EQ(m_done, 0);
    EXPECT_NE(ui::Application::shared().firstResponder(), editor.textBox());
}

TEST_F(EditorTest, BarButtonsReachTheCallbacksOnce) {
    PopoverEditLogEntry& editor = show();
    // The right bar button reaches the done callback and the left one reaches cancel, each exactly
    // once.
    ui::NavigationItem* item = editor.navigationBar()->topItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->title(), QString());
    item->rightBarButtonItem()->trigger();
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(m_cancelled, 0);
    item->leftBarButtonItem()->trigger();
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(m_cancelled, 1);
}

TEST_F(EditorTest, ReturnAndEscapeWaitForThePresentationToFinish) {
    // Built directly rather than through show(), so appearance transitions can be driven by hand.
    PopoverEditLogEntry editor([this] { ++m_done; }, [this] { ++m_cancelled; });
    EXPECT_FALSE(editor.isActive());
    editor.beginAppearanceTransition(true, false);
    EXPECT_TRUE(editor.isActive());
    EXPECT_TRUE(editor.isPresenting());
    // While presenting, Escape and an inserted newline are both ignored: no callback runs and the
    // newline is not added to the text.
    editor.keyboardButtonEscape();
    editor.textBox()->insertText("\n");
    EXPECT_EQ(m_done + m_cancelled, 0);
    EXPECT_EQ(editor.textBox()->text(), QString());

    editor.endAppearanceTransition();
    EXPECT_FALSE(editor.isPresenting());
    // Dismissal keeps the editor active until endAppearanceTransition; only then are both flags
    // clear.
    editor.beginAppearanceTransition(false, false);
    EXPECT_TRUE(editor.isDismissing());
    EXPECT_TRUE(editor.isActive());
    editor.endAppearanceTransition();
    EXPECT_FALSE(editor.isActive());
    EXPECT_FALSE(editor.isDismissing());
}

TEST_F(EditorTest, SetTextFromExpressionDropsGroupingThenMaps) {
    // US English groups with commas, so 1,234 loses its comma before × and √ map back. C is
    // restored at the end so later tests see no grouping.
    cacheSeparatorsForLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    PopoverEditLogEntry& editor = show();
    editor.setTextFromExpression(QStringLiteral("1,234×π−√(4)"));
    EXPECT_EQ(editor.textBox()->text(), QStringLiteral("1234*pi-sqrt(4)"));
    cacheSeparatorsForLocale(QLocale::c());
}

TEST_F(EditorTest, TabletForm) {
    // Not placed in a window, so these sizes come from the editor itself: a 600 by 200 content
    // size split into a 44-point bar with a 156-point text box below it.
    PopoverEditLogEntry editor([] {}, [] {});
    EXPECT_EQ(editor.preferredContentSize(), QSizeF(600, 200));
    EXPECT_EQ(editor.view()->frame(), QRectF(0, 0, 600, 200));
    EXPECT_EQ(editor.navigationBar()->frame(), QRectF(0, 0, 600, 44));
    EXPECT_EQ(editor.textBox()->frame(), QRectF(0, 44, 600, 156));
    EXPECT_EQ(editor.textBox()->font().pointSizeF(), 28);
    // Typed text in the normal text colour, readable on white.
    EXPECT_EQ(editor.textBox()->textColor(), QColor(Qt::black));
    // The text field lies beneath the bar.
    EXPECT_EQ(editor.view()->subviews().front(), editor.textBox());

    // In a popover narrowed to fit a narrow window the bar and the field follow it, so
    // Done stays in sight.
    editor.view()->setFrame(QRectF(0, 0, 300, 200));
    // Narrowed to 300 wide, layout keeps the heights of 44 and 156 while both widths follow the
    // view.
    editor.view()->layoutIfNeeded();
    EXPECT_EQ(editor.navigationBar()->frame(), QRectF(0, 0, 300, 44));
    EXPECT_EQ(editor.textBox()->frame(), QRectF(0, 44, 300, 156));
}

TEST_F(EditorTest, PhoneFormStretchesAndMakesRoomForTheKeyboard) {
    // The phone idiom gives a 20-point font instead of 28, and the view takes the frame it is
    // given.
    PopoverEditLogEntry& editor = show(ui::UserInterfaceIdiom::Phone);
    EXPECT_EQ(editor.textBox()->font().pointSizeF(), 20);
    editor.view()->setFrame(QRectF(0, 0, 568, 320));
    // At 568 by 320 the bar takes 44 and the text box the remaining 276.
    editor.view()->layoutIfNeeded();
    EXPECT_EQ(editor.navigationBar()->frame(), QRectF(0, 0, 568, 44));
    EXPECT_EQ(editor.textBox()->frame(), QRectF(0, 44, 568, 276));

    // Both keyboard frames are 162 on their shorter side, and both shrink the box to 114 (276 −
    // 162). A frame reported in either orientation therefore reserves the same height.
    for (const QRectF keyboard : {QRectF(0, 0, 568, 162), QRectF(0, 0, 162, 568)}) {
        NotificationCenter::defaultCenter().postNotificationName(
            UIKeyboardWillShowNotification, &m_window,
            {{QStringLiteral("UIKeyboardFrameBeginUserInfoKey"), keyboard}});
        EXPECT_EQ(editor.textBox()->frame(), QRectF(0, 44, 568, 114));
    }
}

TEST_F(EditorTest, OrientationsFollowAllowPortrait) {
    PopoverEditLogEntry editor([] {}, [] {});
    // Landscape only by default: Portrait is refused while LandscapeLeft is allowed.
    EXPECT_EQ(editor.supportedInterfaceOrientations(), ui::orientationMaskLandscape);
    EXPECT_FALSE(editor.shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::Portrait));
    EXPECT_TRUE(
        editor.shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft));
    // Allowing portrait opens every orientation, upside down included.
    editor.setAllowPortrait(true);
    EXPECT_EQ(editor.supportedInterfaceOrientations(), ui::orientationMaskAll);
    EXPECT_TRUE(editor.shouldAutorotateToInterfaceOrientation(
        ui::InterfaceOrientation::PortraitUpsideDown));
}

} // namespace
