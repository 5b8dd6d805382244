// Typed trigonometric functions follow the angle mode the screen shows, as its keys do,
// and the log keeps the form that names the unit.
#include "CompactFixture.h"
#include "TypingFixture.h"

#include <ActionSheet.h>
#include <ChoiceButton.h>
#include <KeyboardEntry.h>
#include <KeyboardListenerView.h>
#include <LogEntry.h>
#include <LogTableViewController.h>
#include <PopoverController.h>
#include <PopoverEditLogEntry.h>
#include <TableView.h>
#include <TableViewCell.h>
#include <TextView.h>

namespace {

class TypedAngleFixture : public TypingFixture {};

// One typed-input case: the angle mode set before typing, the text typed, the expected display,
// and the expression the log keeps.
struct TypedTrigRow {
    bool radians;
    std::string typed;
    const char* display;
    const char* logged; // the log entry's expression
};

// Failing parameters are named by mode and typed text instead of a byte dump.
void PrintTo(const TypedTrigRow& row, std::ostream* out) {
    *out << (row.radians ? "Rad " : "Deg ") << row.typed;
}

class TypedTrigTest : public TypedAngleFixture,
                      public ::testing::WithParamInterface<TypedTrigRow> {};

TEST_P(TypedTrigTest, TypedFunctionsFollowTheAngleModeShown) {
    const TypedTrigRow& row = GetParam();
    // The screen starts in degree mode, so only radian rows press the key; the label check below
    // stops a row early if the mode is not the one expected.
    if (row.radians)
        pressKeys({QStringLiteral("Rad")});
    ASSERT_EQ(outlets().lDegRadMode->text(),
              row.radians ? QStringLiteral("Rad") : QStringLiteral("Deg"));
    typeAndReturn(row.typed);
    EXPECT_EQ(display(), QString::fromUtf8(row.display));
    ASSERT_FALSE(log().data().empty());
    EXPECT_EQ(lastEntry().expression(), QString::fromUtf8(row.logged));
    // The logged result is the display text with "= " in front.
    EXPECT_EQ(lastEntry().result(), QStringLiteral("= ") + QString::fromUtf8(row.display));
}

// In degree mode a typed sin(30) is logged as sind(30), so the entry keeps its unit. Upper-case
// names are converted too, and the log spaces the operators and writes ×. In radian mode sin(30)
// is the sine of 30 radians, about -0.988.
INSTANTIATE_TEST_SUITE_P(
    Rows, TypedTrigTest,
    ::testing::Values(
        // Degree mode: the six functions the keys send in degree form.
        TypedTrigRow{false, "sin(30)", "0.5", "sind(30)"},
        TypedTrigRow{false, "cos(60)", "0.5", "cosd(60)"},
        TypedTrigRow{false, "tan(45)", "1", "tand(45)"},
        TypedTrigRow{false, "asin(1)", "90", "asind(1)"},
        TypedTrigRow{false, "acos(0.5)", "60", "acosd(0.5)"},
        TypedTrigRow{false, "atan(1)", "45", "atand(1)"},
        TypedTrigRow{false, "2*SIN(30)+cos(60)", "1.5", "2 × sind(30) + cosd(60)"},
        // Hyperbolic functions and typed degree forms stay as they are.
        TypedTrigRow{false, "sinh(0)+atanh(0)", "0.0", "sinh(0.0) + atanh(0.0)"},
        TypedTrigRow{false, "sind(90)", "1", "sind(90)"},
        // Radian mode is unchanged.
        TypedTrigRow{true, "sin(30)", "-0.98803162409286178999", "sin(30)"},
        TypedTrigRow{true, "atan(1)", "0.78539816339744830962", "atan(1)"},
        TypedTrigRow{true, "sind(30)", "0.5", "sind(30)"}));

TEST_F(TypedAngleFixture, EditingALogEntryKeepsTheUnitItWasCalculatedWith) {
    // This entry is logged as sind(30); the one typed after switching to radians stays sin(30).
    typeAndReturn("sin(30)"); // degrees
    pressKeys({QStringLiteral("Rad")});
    typeAndReturn("sin(30)"); // radians
    ASSERT_EQ(log().data().size(), 2u);

    // Both entries are re-evaluated in radian mode, each in its own unit.
    const QString results[] = {QStringLiteral("= 0.5"),
                               QStringLiteral("= -0.98803162409286178999")};
    // Each pass opens one log row's action sheet, chooses Edit, and presses Return in the editor,
    // which evaluates the entry again under the current radian mode.
    for (int row = 0; row < 2; ++row) {
        // Layout first so the table has built the cell that is asked for below.
        m_delegate->window().layoutIfNeeded();
        ui::TableViewCell* cell = log().tableView()->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        tap(*cell);
        m_clock.advance(ui::ActionSheet::duration);
        ui::ActionSheet* sheet = log().logEntryActionSheet();
        ASSERT_TRUE(sheet && sheet->isShown());
        tap(*sheet->buttonAtIndex(2)); // "Edit"
        m_clock.advance(1.0);
        ASSERT_NE(log().editLogEntryContent(), nullptr);
        ASSERT_TRUE(log().editLogEntryContent()->textBox()->isFirstResponder());
        pressReturn();
        // Table row n is taken to be data entry n, so the degree entry gives 0.5 even in radian
        // mode.
        EXPECT_EQ(log().data()[static_cast<std::size_t>(row)]->result(), results[row]) << row;
    }
}

TEST_F(TypedAngleFixture, ATrailingEqualsSignEvaluatesLikeReturn) {
    // The '=' is the last key typed; no Return is sent.
    type("2+3=");
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(display(), QStringLiteral("5"));
    // The equation label ends in "=", while the log expression below keeps only "2 + 3".
    EXPECT_EQ(equation(), QStringLiteral("2 + 3 ="));
    ASSERT_EQ(log().data().size(), 1u);
    EXPECT_EQ(lastEntry().expression(), QStringLiteral("2 + 3"));
    // Focus goes back to the hidden text field, so further typing reaches the keyboard listener.
    EXPECT_TRUE(screen().keyboardEntry().hiddenTextField()->isFirstResponder());
}

// The compact screen keeps an angle mode of its own; typed text follows that one.
class CompactTypedAngleTest : public CompactFixture {
protected:
    // Same key-by-key typing as TypingFixture, with a one-second clock advance before and after
    // Return.
    void typeAndReturn(const std::string& text) {
        for (char c : text)
            ui::Application::shared().sendKeyPress(std::string(1, c), ui::KeyModifiers::None,
                                                   std::string(1, c));
        m_clock.advance(1.0);
        ui::Application::shared().sendKeyPress(ui::KeyCommand::inputReturn, ui::KeyModifiers::None,
                                               "\r");
        m_clock.advance(1.0);
    }
    [[nodiscard]] QString compactDisplay() const { return compactOutlets().displayLabel->text(); }
};

TEST_F(CompactTypedAngleTest, TypedFunctionsFollowTheCompactScreensMode) {
    launch();
    // The tablet is put in radians before the resize to width 507 brings up the compact screen.
    // The compact label still reads Deg, which shows that the two modes are kept apart.
    pressKeys({QStringLiteral("Rad")}); // the tablet's mode, hidden behind the compact screen
    resizeWindow(507);
    m_clock.advance(1.0);
    ASSERT_EQ(compactOutlets().lDegRadMode->text(), QStringLiteral("Deg"));
    typeAndReturn("sin(30)");
    EXPECT_EQ(compactDisplay(), QStringLiteral("0.5"));
    EXPECT_EQ(compactOutlets().equationLabel->text(), QStringLiteral("sind(30) ="));

    // Switching only the compact screen's mode gives the radian result for the same text.
    tap(*compactOutlets().bToggleRadMode);
    typeAndReturn("sin(30)");
    EXPECT_EQ(compactDisplay(), QStringLiteral("-0.98803162409286178999"));
}

} // namespace
