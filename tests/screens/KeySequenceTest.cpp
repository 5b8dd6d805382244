// Key sequences typed through the window host where the keyboard used to go astray: on
// the compact screen, with the settings popover open, and after a display label's menu
// in a window narrower than the screen. The labels and the editor are checked after
// every step.
#include "CompactFixture.h"

#include <HostKeyboard.h>

#include <KeyboardEntry.h>
#include <MenuController.h>
#include <NavigationBar.h>
#include <PopoverController.h>
#include <PopoverEditLogEntry.h>
#include <TextView.h>

namespace {

// How the window is set up before the first step: Compact resizes it to 507 wide, NarrowWindow to
// 700, and SettingsOpen taps the settings ribbon without resizing.
enum class Start { Compact, SettingsOpen, NarrowWindow };
// What prepare does before a step's keys are typed; Nothing only waits the usual second.
enum class Before { Nothing, CloseSettings, LabelMenu };

// One typed step: after its keys and a second of settling, editorShown is asserted first,
// editorText is compared only when the editor is shown, and display and equation are always
// compared with the labels in sight.
struct Step {
    Before before;
    QString keys;
    bool editorShown;
    QString editorText; // when shown
    QString display;
    QString equation;
};

struct SequenceRow {
    const char* name;
    Start start;
    std::vector<Step> steps;
};

// gtest finds this PrintTo by argument-dependent lookup, so a failing row is printed by its name
// rather than as raw bytes.
void PrintTo(const SequenceRow& row, std::ostream* out) {
    *out << row.name;
}

class KeySequenceTest : public CompactFixture, public ::testing::WithParamInterface<SequenceRow> {
protected:
    void start(Start start) {
        launch();
        m_clock.advance(1.0); // the keypad has slid in and the listener has the focus
        ui::Application::shared().becomeActive();
        if (start == Start::Compact)
            resizeWindow(507);
        else if (start == Start::NarrowWindow)
            resizeWindow(700);
        else
            tap(*outlets().bSettingsRibbon);
        // Lets the resize or the settings popover settle before the first step runs.
        m_clock.advance(1.0);
    }

    void prepare(Before before) {
        if (before == Before::CloseSettings) {
            // Dismissed without animation, so the step's keys never meet a popover that is still
            // closing.
            tablet().settingsPopover()->dismissPopoverAnimated(false);
        } else if (before == Before::LabelMenu) {
            tap(*shownLabels().first);
            // The tap only starts the label's menu; it appears after menuDelay. A failed ASSERT
            // here returns from prepare alone, so the step still types and is checked.
            m_clock.advance(CalcDisplayLabel::menuDelay);
            ASSERT_TRUE(ui::MenuController::shared().isMenuVisible());
            // The menu is hidden at once, so the step's keys come after it is gone, as when the
            // user dismisses it.
            ui::MenuController::shared().setMenuVisibleAnimated(false, false);
        }
        m_clock.advance(1.0);
    }

    // Returns the display label first and the equation label second, taken from the compact
    // outlets when compact() holds, so one row checks whichever pair is in sight.
    [[nodiscard]] std::pair<CalcDisplayLabel*, CalcDisplayLabel*> shownLabels() const {
        if (compact())
            return {compactOutlets().displayLabel, compactOutlets().equationLabel};
        return {outlets().displayLabel, outlets().equationLabel};
    }

    // False when no popover controller exists yet, not only when one exists and is hidden.
    [[nodiscard]] bool editorShown() const {
        const ui::PopoverController* popover =
            screen().keyboardEntry().keyboardEntryPopoverController();
        return popover && popover->isPopoverVisible();
    }
};

TEST_P(KeySequenceTest, EachStepActsOnTheScreenInSight) {
    start(GetParam().start);
    // Keys go in through the window host rather than straight to the application.
    HostKeyboard keyboard(m_delegate->window());
    int index = 0;
    for (const Step& step : GetParam().steps) {
        // Steps are counted from 1 in failure messages.
        SCOPED_TRACE("step " + std::to_string(++index));
        prepare(step.before);
        keyboard.type(step.keys);
        m_clock.advance(1.0);
        // An ASSERT, so a wrong editor state ends the test before the editor is dereferenced
        // below.
        ASSERT_EQ(editorShown(), step.editorShown);
        if (step.editorShown) {
            PopoverEditLogEntry& editor = *screen().keyboardEntry().keyboardEntryViewController();
            EXPECT_EQ(editor.textBox()->text(), step.editorText);
            // The editor's bar, with Done at its right end, lies inside the window.
            ui::View* bar = editor.navigationBar();
            // The bar's bounds are converted with a null target view before being tested against
            // the window's bounds; the failure message prints the converted rectangle.
            const QRectF shown = bar->convertRectToView(bar->bounds(), nullptr);
            EXPECT_TRUE(m_delegate->window().bounds().contains(shown))
                << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        }
        EXPECT_EQ(shownLabels().first->text(), step.display);
        EXPECT_EQ(shownLabels().second->text(), step.equation);
    }
}

// Short alias that keeps the step rows readable.
constexpr Before None = Before::Nothing;

// Trace of CompactScreen: "7" opens the editor holding "7" while the display stays "0"; "*6\n"
// evaluates to "42" with "7 × 6 ="; Escape resets to "0" with no equation; Backspace then opens an
// empty editor. The lambda names each instance by its row name.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeySequenceTest,
    ::testing::Values(SequenceRow{"CompactScreen",
                                  Start::Compact,
                                  {{None, "7", true, "7", "0", ""},
                                   {None, "*6\n", false, {}, "42", "7 × 6 ="},
                                   {None, "\x1b", false, {}, "0", ""},
                                   {None, "\b", true, "", "0", ""},
                                   {None, "12+3\n", false, {}, "15", "12 + 3 ="},
                                   {Before::LabelMenu, "+1\n", false, {}, "16", "15 + 1 ="}}},
                      SequenceRow{"SettingsOpen",
                                  Start::SettingsOpen,
                                  {{None, "5", false, {}, "0", ""},
                                   {None, "\b", false, {}, "0", ""},
                                   {Before::CloseSettings, "7", true, "7", "0", ""},
                                   {None, "\n", false, {}, "7", "7 ="}}},
                      SequenceRow{"LabelMenuInANarrowWindow",
                                  Start::NarrowWindow,
                                  {{Before::LabelMenu, "8", true, "8", "0", ""},
                                   {None, "+1\n", false, {}, "9", "8 + 1 ="}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
