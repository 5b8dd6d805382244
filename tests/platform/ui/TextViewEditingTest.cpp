// Desktop editing in a text view, through the window host's keys and the mouse: a
// table of (text, selection, keys) → (text, selection, clipboard).
#include "ScreenFixture.h"

#include "Pasteboard.h"
#include "TextView.h"

#include <HostKeyboard.h>

#include <QStringList>

#include <optional>

namespace ui {
// gtest finds this printer by argument-dependent lookup, so it has to sit in namespace ui beside
// TextRange; failures then show a range as {location, length} instead of raw bytes.
void PrintTo(const TextRange& range, std::ostream* out) {
    *out << '{' << range.location << ", " << range.length << '}';
}
} // namespace ui

namespace {

using namespace ui;

struct EditRow {
    const char* name;
    QString text;
    TextRange selection; // the caret at its end
    // Space-separated: a named key ("Left", "Home", "Del", "BS", ...) or a letter with
    // "C-" (Control) and "S-" (Shift) in front, or else characters typed as they stand.
    QString keys;
    QString expectedText;
    TextRange expectedSelection;
    // When clipboardBefore is empty the test puts "unchanged" on the pasteboard, and when
    // clipboardAfter is empty the pasteboard must end up holding whatever was put there, so a row
    // names the clipboard only when it matters.
    std::optional<QString> clipboardBefore = std::nullopt;
    std::optional<QString> clipboardAfter = std::nullopt;
};

// Only the row name is printed, so a failing parameter is reported by its name.
void PrintTo(const EditRow& row, std::ostream* out) {
    *out << row.name;
}

class TextViewEditingTest : public ScreenFixture, public ::testing::WithParamInterface<EditRow> {
protected:
    // addSubview hands ownership to the root view and returns a plain pointer, so m_text is a
    // non-owning handle that stays valid while the fixture's root view lives.
    TextViewEditingTest() {
        m_text = m_root->view()->addSubview(std::make_unique<TextView>(QRectF(0, 0, 400, 200)));
    }

    // Prefixes are stripped in any order and combined, so "C-S-Left" gives Control|Shift with key
    // "Left"; the size > 2 guard leaves a bare "C-" or "S-" to be typed as text.
    void press(const QString& token) {
        static const QHash<QString, int> named = {
            {QStringLiteral("Left"), Qt::Key_Left},  {QStringLiteral("Right"), Qt::Key_Right},
            {QStringLiteral("Up"), Qt::Key_Up},      {QStringLiteral("Down"), Qt::Key_Down},
            {QStringLiteral("Home"), Qt::Key_Home},  {QStringLiteral("End"), Qt::Key_End},
            {QStringLiteral("Del"), Qt::Key_Delete}, {QStringLiteral("BS"), Qt::Key_Backspace}};
        QString key = token;
        Qt::KeyboardModifiers modifiers;
        while (key.size() > 2 &&
               (key.startsWith(QLatin1String("C-")) || key.startsWith(QLatin1String("S-")))) {
            modifiers |= key.front() == QLatin1Char('C') ? Qt::ControlModifier : Qt::ShiftModifier;
            key = key.mid(2);
        }
        // A named key is pressed as its Qt key code; a Control chord is pressed as the upper-case
        // letter, which is how Qt numbers letter keys (Qt::Key_A is 'A'); anything else is typed,
        // and there a lone Shift is dropped, so "S-x" types "x".
        if (named.contains(key))
            m_keyboard.press(named.value(key), modifiers);
        else if (modifiers & Qt::ControlModifier)
            m_keyboard.press(key.front().toUpper().unicode(), modifiers);
        else
            m_keyboard.type(key);
    }

    TextView* m_text = nullptr;
    HostKeyboard m_keyboard{m_window};
};

// Text, selection and pasteboard are set before the view takes focus, and the keys are split on
// single spaces, so a row can never type a space.
TEST_P(TextViewEditingTest, KeysEditTheTextAndTheSelection) {
    const EditRow& row = GetParam();
    m_text->setText(row.text);
    m_text->setSelectedRange(row.selection);
    Pasteboard::general().setString(row.clipboardBefore.value_or(QStringLiteral("unchanged")));
    ASSERT_TRUE(m_text->becomeFirstResponder());
    for (const QString& token : row.keys.split(QLatin1Char(' ')))
        press(token);
    EXPECT_EQ(m_text->text(), row.expectedText);
    EXPECT_EQ(m_text->selectedRange(), row.expectedSelection);
    EXPECT_EQ(
        Pasteboard::general().string(),
        row.clipboardAfter.value_or(row.clipboardBefore.value_or(QStringLiteral("unchanged"))));
}

// Trace of "ShiftLeftSelectsAndTypingReplaces": the caret at 5, two Shift-Left select {3, 2}
// ("34"), and typing 9 replaces it, giving "12+9" with the caret at {4, 0}; in
// "CtrlShiftLeftThenCutTakesTheWord" the selection {5, 2} is cut, so "25" replaces "x" on the
// pasteboard.
const EditRow rows[] = {
    {"SelectAllThenTypeReplacesAll", "12*3", {4, 0}, "C-a 7", "7", {1, 0}},
    {"ShiftLeftSelectsAndTypingReplaces", "12+34", {5, 0}, "S-Left S-Left 9", "12+9", {4, 0}},
    {"ShiftRightShrinksASelectionMadeLeftwards",
     "12+34",
     {5, 0},
     "S-Left S-Left S-Right",
     "12+34",
     {4, 1}},
    {"ShiftRightStopsAtTheEnd", "ab", {2, 0}, "S-Right", "ab", {2, 0}},
    {"ShiftHomeThenDeleteClearsTheLine", "5*6", {3, 0}, "S-Home Del", "", {0, 0}},
    {"HomeThenShiftEndSelectsTheLine", "5*6", {3, 0}, "Home S-End", "5*6", {0, 3}},
    {"EndGoesToTheEndOfTheLine", "5*6", {0, 0}, "End", "5*6", {3, 0}},
    {"DeleteAtTheEndDoesNothing", "5*6", {3, 0}, "Del", "5*6", {3, 0}},
    {"DeleteTakesTheCharacterAfter", "5*6", {1, 0}, "Del", "56", {1, 0}},
    {"BackspaceTakesTheSelection", "abc", {1, 2}, "BS", "a", {1, 0}},
    {"LeftCollapsesASelectionToItsStart", "abc", {1, 2}, "Left", "abc", {1, 0}},
    {"CtrlLeftStopsBeforeEachSymbol", "12×√3", {5, 0}, "C-Left C-Left C-Left", "12×√3", {2, 0}},
    {"CtrlRightTakesOneSymbolAtATime", "12×√3", {0, 0}, "C-Right C-Right C-Right", "12×√3", {4, 0}},
    {"CtrlRightTakesAWordThenAParenthesis",
     "sqrt(2)+pi",
     {0, 0},
     "C-Right C-Right",
     "sqrt(2)+pi",
     {5, 0}},
    {"CtrlLeftSkipsSpaces", "12 + 34", {7, 0}, "C-Left C-Left", "12 + 34", {3, 0}},
    {"ADecimalNumberIsOneWord", "3.14+25", {0, 0}, "C-Right", "3.14+25", {4, 0}},
    {"CtrlShiftLeftThenCutTakesTheWord",
     "3.14+25",
     {7, 0},
     "C-S-Left C-x",
     "3.14+",
     {5, 0},
     QStringLiteral("x"),
     QStringLiteral("25")},
    {"PasteReplacesTheSelection",
     "1+2",
     {2, 1},
     "C-v",
     "1+sqrt(2)",
     {9, 0},
     QStringLiteral("sqrt(2)")},
    {"CopyLeavesTheTextAndTakesTheSelection",
     "5*6",
     {0, 1},
     "C-c",
     "5*6",
     {0, 1},
     QStringLiteral("x"),
     QStringLiteral("5")},
    {"CopyWithoutASelectionLeavesTheClipboard", "5*6", {1, 0}, "C-c", "5*6", {1, 0}},
};

// Each instance is named after its row, so the names must stay unique and be made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TextViewEditingTest, ::testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name); });

// This reuses the editing fixture through TEST_F; that works only because the mouse test never
// calls GetParam.
class TextViewMouseTest : public TextViewEditingTest {};

TEST_F(TextViewMouseTest, DraggingSelectsAndADoubleClickTakesAWord) {
    m_text->setText(QStringLiteral("12+345 678"));
    // The centre of the caret rectangle for an index lies between two characters, so a press there
    // lands at exactly that index.
    const auto at = [this](int index) {
        return m_text->layoutManager().caretRectForIndex(index).center();
    };
    // From index 0 to index 3 covers "12+", so typing 9 replaces it: "12+345 678" becomes "9345
    // 678".
    drag(at(0), at(3));
    EXPECT_TRUE(m_text->isFirstResponder());
    EXPECT_EQ(m_text->selectedRange(), (TextRange{0, 3}));
    m_keyboard.type(QStringLiteral("9"));
    EXPECT_EQ(m_text->text(), QStringLiteral("9345 678"));

    // Two clicks close in time and place take the word under them.
    m_clock.advance(1.0);
    // Halfway between carets 2 and 3 lies inside the '4' of "9345 678", so the double click takes
    // the word "9345", which is {0, 4}.
    const QPointF inWord = (at(2) + at(3)) / 2;
    tap(inWord);
    tap(inWord);
    EXPECT_EQ(m_text->selectedRange(), (TextRange{0, 4}));
    // A click later is a click again: a caret.
    m_clock.advance(1.0);
    tap(at(6));
    EXPECT_EQ(m_text->selectedRange(), (TextRange{6, 0}));
}

} // namespace
