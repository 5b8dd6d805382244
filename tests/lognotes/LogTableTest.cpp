/*
 * Tests the calculation log table controller through a fixture that supplies the controller, its
 * window, a fake clock and a screen that records what it is asked to do. The helper append(n) logs
 * "1+0" through "1+(n-1)", each with its sum as the result. The tests cover how entries are added,
 * trimmed and exported, and how the saved file is read after the first frame. They also cover row
 * and label sizes, the action sheet and its actions, and the edit popover. Each test drives the
 * clock by hand, so a delayed step runs only after an advance.
 */
#include "LogTableFixture.h"

#include <AlertView.h>
#include <HostKeyboard.h>

#include <Label.h>
#include <Pasteboard.h>
#include <PopoverController.h>
#include <PopoverEditLogEntry.h>
#include <TextView.h>

namespace {

// An entry with an empty expression is dropped before anything changes, so the log is not marked
// for saving until real entries arrive.
TEST_F(LogTableFixture, AppendsNewestLastInViewAndIgnoresEmptyExpressions) {
    m_log->logExpressionWithResult(QString(), QStringLiteral("0"));
    EXPECT_FALSE(m_log->needsSave());
    append(40);
    ASSERT_EQ(m_log->data().size(), 40u);
    EXPECT_EQ(textsOf(*m_log->data().back()),
              Texts(QStringLiteral("1+39"), QStringLiteral("= 40")));
    EXPECT_TRUE(m_log->needsSave());
    EXPECT_EQ(table().numberOfRowsInSection(0), 40);
    // Advances the fake clock so that time-driven layout has run before the visible rows are read.
    m_clock.advance(1);
    const std::vector<ui::IndexPath> visible = table().indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.back().row, 39);
    // The newest row ends at the table's bottom edge.
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath({0, 39}).bottom(),
                     table().contentOffset().y() + table().bounds().height());
}

// One scenario for reading the saved file late; expressions lists every expression the log must
// hold at the end, oldest first, and name becomes the test's suffix.
struct ReadAfterFrameCase {
    const char* name;
    bool clear;  // what the user does before the file is read: a clear, or a calculation
    bool resign; // the app resigns active before the file is read, or the loop takes it in
    QStringList expressions;
};

class LogReadAfterTheFirstFrameTest : public LogTableFixture,
                                      public ::testing::WithParamInterface<ReadAfterFrameCase> {};

// The log shows before its file is read: what the user does meanwhile holds, no save
// overwrites the file before it is in, and a resign takes it in at once.
TEST_P(LogReadAfterTheFirstFrameTest, KeepsWhatWasDoneMeanwhile) {
    // Two entries are written to the file first, and their bytes are kept so the test can tell
    // whether anything saved over them before the read.
    append(2);
    m_log->saveLogEntries();
    const QByteArray saved = fileBytes(logPath());
    // Must be called before start(), so that the new controller defers reading its file until a
    // frame has been committed.
    LogTableViewController::readSavedLogAfterNextFrame();
    start(ui::DeviceProfile::tablet());
    EXPECT_TRUE(m_log->isLoading());
    // The table is already on screen but empty, because the file has not been read yet.
    EXPECT_EQ(table().numberOfRowsInSection(0), 0);
    if (GetParam().clear)
        m_log->clearLogEntries();
    else
        m_log->logExpressionWithResult(QStringLiteral("7+1"), QStringLiteral("8"));
    // An auto-save tick here would overwrite the unread file with only what was done meanwhile,
    // and the check below catches that.
    tickAutoSave();
    EXPECT_EQ(fileBytes(logPath()), saved) << "saved over before it was read";

    if (GetParam().resign) {
        m_log->applicationWillResignActive();
    } else {
        // Committing a frame starts the deferred read; the clock then advances one poll interval
        // at a time until loading ends.
        RunLoop::main().frameCommitted();
        ASSERT_TRUE(RunLoop::main().runUntil([this] {
            m_clock.advance(LogTableViewController::loadPollInterval);
            return !m_log->isLoading();
        }));
        // Saving after the read merges its result into the file, which is decoded below.
        m_log->saveLogEntries();
    }
    QStringList expressions;
    for (const auto& entry : m_log->data())
        expressions << entry->expression().value_or(QString());
    // After a calculation, the two entries read come before the one made meanwhile. A clear made
    // meanwhile leaves no entries at all, not even those read from the file.
    EXPECT_EQ(expressions, GetParam().expressions);
    EXPECT_EQ(table().numberOfRowsInSection(0), expressions.size());
    // The file must hold the same number of entries as the table, so the merged log is what
    // reached the disk.
    EXPECT_EQ(LogTableViewController::decodeLogEntries(fileBytes(logPath())).size(),
              std::size_t(expressions.size()));
}

// The lambda names each instance after its case, so a failure shows which scenario broke.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogReadAfterTheFirstFrameTest,
    ::testing::Values(
        ReadAfterFrameCase{"CalculationThenRead", false, false, {"1+0", "1+1", "7+1"}},
        ReadAfterFrameCase{"CalculationThenResign", false, true, {"1+0", "1+1", "7+1"}},
        ReadAfterFrameCase{"ClearThenRead", true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// 960 entries fill the log; the 961st drops the 60 oldest, "1+0" to "1+59". That leaves 960 - 60 +
// 1 = 901 entries, starting at "1+60".
TEST_F(LogTableFixture, The961stCalculationTrimsTheOldestSixty) {
    append(960);
    EXPECT_EQ(m_log->data().size(), 960u);
    m_log->logExpressionWithResult(QStringLiteral("last"), QStringLiteral("7"));
    ASSERT_EQ(m_log->data().size(), 901u);
    EXPECT_EQ(m_log->data().front()->expression(), QStringLiteral("1+60"));
    EXPECT_EQ(m_log->data().back()->expression(), QStringLiteral("last"));
}

// Each expression and each "= result" line is followed by the separator, the last one included; an
// empty log exports an empty string.
TEST_F(LogTableFixture, ExportsEveryEntryWithTheSeparator) {
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(m_log->getLogEntriesAsStringWithSeparator(crlf), QString());
    append(2);
    EXPECT_EQ(m_log->getLogEntriesAsStringWithSeparator(crlf),
              QStringLiteral("1+0\r\n= 1\r\n1+1\r\n= 2\r\n"));
    m_log->clearLogEntries();
    EXPECT_EQ(table().numberOfRowsInSection(0), 0);
    EXPECT_EQ(m_log->getLogEntriesAsStringWithSeparator(crlf), QString());
}

// The operands are long enough to make the expression wrap, so its measured height exceeds a
// single line.
TEST_F(LogTableFixture, RowHeightsAndLabelsComeFromTheEntryMeasurements) {
    m_log->logExpressionWithResult(QStringLiteral("12345678901234567890×98765432109876543210+1"),
                                   QStringLiteral("1.219326311370217952237463801111263526900E39"));
    m_window->layoutIfNeeded();
    LogEntry& entry = *m_log->data().front();
    // The measuring width is the table's width less 7 points on each side, the same inset the
    // labels use below.
    const int w = static_cast<int>(table().bounds().width() - 14);
    const double e =
        entry.getActualExpressionFontSizeForWidthAndFont(w, m_log->expressionFont()).height();
    const double r = entry.getActualResultFontSizeForWidthAndFont(w, m_log->resultFont()).height();
    EXPECT_GT(e, 20); // wrapped onto two lines at least
    // The row is the two measured heights plus 20 points: 10 above the expression label and 10
    // below the result label.
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath({0, 0}).height(), e + r + 20);
    auto* cell = dynamic_cast<LogEntryTableCell*>(table().cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->expressionLabel()->frame(), QRectF(7, 10, cell->bounds().width() - 14, e));
    EXPECT_EQ(cell->resultLabel()->frame(), QRectF(7, 10 + e, cell->bounds().width() - 14, r));
    EXPECT_EQ(cell->resultLabel()->text(), *entry.result());
}

// A numeric result, a word result and an error text decide the sheet's buttons; destructive is the
// index of Delete among the titles.
struct SheetCase {
    const char* result;
    QStringList titles;
    int destructive;
};

class SheetButtonsTest : public LogTableFixture, public ::testing::WithParamInterface<SheetCase> {};

// The same expression with different results shows that only the result decides whether the two
// calculator buttons appear.
TEST_P(SheetButtonsTest, OffersTheCalculatorOnlyForAValidEquation) {
    m_log->logExpressionWithResult(QStringLiteral("1÷0"), QString::fromUtf8(GetParam().result));
    tapRow(0);
    ASSERT_NE(m_log->logEntryActionSheet(), nullptr);
    EXPECT_TRUE(m_log->logEntryActionSheet()->isShown());
    EXPECT_EQ(sheetTitles(), GetParam().titles);
    EXPECT_EQ(m_log->logEntryActionSheet()->destructiveButtonIndex(), GetParam().destructive);
    EXPECT_EQ(m_log->logEntryActionSheet()->actionSheetStyle(), ui::ActionSheetStyle::BlackOpaque);
}

// With "3" Delete is the fifth button, at index 4. Without the calculator buttons it moves to
// index 2.
INSTANTIATE_TEST_SUITE_P(
    Results, SheetButtonsTest,
    ::testing::Values(SheetCase{"3", {"Use Expression", "Use Result", "Edit", "Copy", "Delete"}, 4},
                      SheetCase{"Undefined", {"Edit", "Copy", "Delete"}, 2},
                      SheetCase{"Mismatched Parenthesis", {"Edit", "Copy", "Delete"}, 2}));

// calls is what the recording screen must receive, in order, and pasteboard is what the general
// pasteboard must hold afterwards.
struct ActionCase {
    const char* button;
    QStringList calls;
    std::size_t entriesLeft;
    const char* pasteboard;
};

class SheetActionTest : public LogTableFixture, public ::testing::WithParamInterface<ActionCase> {};

// Row 1 holds "1+1" with "= 2". The pasteboard is preset, so only Copy changes it, and the log is
// saved first, so only Delete leaves it needing a save.
TEST_P(SheetActionTest, ActsOnTheTouchedRowThenHandsTheFocusBack) {
    append(3);
    ui::Pasteboard::general().setString(QStringLiteral("before"));
    m_log->saveLogEntries();
    tapRow(1);
    choose(QString::fromUtf8(GetParam().button));
    // Every action ends with "listen", which hands keyboard focus back to the calculator screen.
    EXPECT_EQ(m_screen.calls, GetParam().calls);
    EXPECT_EQ(m_log->data().size(), GetParam().entriesLeft);
    EXPECT_EQ(m_log->needsSave(), GetParam().entriesLeft != 3);
    EXPECT_EQ(ui::Pasteboard::general().string(), QString::fromUtf8(GetParam().pasteboard));
    EXPECT_FALSE(table().indexPathForSelectedRow());
}

// Each button acts on the tapped row: its expression is appended, or its result pasted, or
// "expression = result" is copied, or the entry is deleted.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SheetActionTest,
    ::testing::Values(ActionCase{"Use Expression", {"append 1+1", "listen"}, 3, "before"},
                      ActionCase{"Use Result", {"paste 2", "listen"}, 3, "before"},
                      ActionCase{"Copy", {"listen"}, 3, "1+1 = 2"},
                      ActionCase{"Delete", {"listen"}, 2, "before"}));

// The clock advances a full sheet duration before and after the tap, so the sheet is fully shown
// and then fully gone. The tap point lies outside the sheet.
TEST_F(LogTableFixture, ASheetClosedWithoutAChoiceClearsTheSelection) {
    append(1);
    tapRow(0);
    m_clock.advance(ui::ActionSheet::duration);
    tapAt({700, 1000});
    m_clock.advance(ui::ActionSheet::duration);
    EXPECT_FALSE(m_log->logEntryActionSheet()->isShown());
    EXPECT_FALSE(table().indexPathForSelectedRow());
    EXPECT_EQ(m_screen.calls, QStringList{QStringLiteral("listen")});
}

// Each action needs a selected row; with none, every one returns without touching the screen or
// the log.
TEST_F(LogTableFixture, ActionsWithoutASelectedRowDoNothing) {
    append(1);
    m_log->useExpression();
    m_log->useResult();
    m_log->copyLogEntry();
    m_log->deleteLogEntry();
    m_log->editLogEquation();
    EXPECT_TRUE(m_screen.calls.isEmpty());
    EXPECT_EQ(m_log->data().size(), 1u);
    EXPECT_FALSE(m_log->selectedLogEntry());
}

// The refused text stays in the open editor, and the expression-limit alert explains why, so
// nothing typed is lost.
TEST_F(LogTableFixture, AnEditedTextLongerThanACalculationIsRefusedAndStaysInTheEditor) {
    m_log->logExpressionWithResult(QStringLiteral("1+2"), QStringLiteral("3"));
    tapRow(0);
    choose(QStringLiteral("Edit"));
    // A zero advance runs the steps queued for now, which brings the popover up before its text
    // box is used.
    m_clock.advance(0);
    PopoverEditLogEntry& editor = *m_log->editLogEntryContent();
    // One character more than the limit.
    const QString typed = QStringLiteral("1+").repeated(ExpressionLimit::maxLength / 2) + u'1';
    editor.textBox()->setText(typed);
    editor.doneEditing();
    m_clock.advance(1);
    EXPECT_EQ(textsOf(*m_log->data().front()), Texts(QStringLiteral("1+2"), QStringLiteral("= 3")));
    EXPECT_TRUE(m_log->editLogEntryPopover()->isPopoverVisible());
    EXPECT_EQ(editor.textBox()->text(), typed);
    ASSERT_NE(m_log->expressionLimit().alert(), nullptr);
    EXPECT_TRUE(m_log->expressionLimit().alert()->isShown());
}

struct EditCase {
    const char* typed;
    const char* expression;
    const char* result;
};

class EditTest : public LogTableFixture, public ::testing::WithParamInterface<EditCase> {};

// The entry is saved first, so needsSave can only come back true through the edit.
TEST_P(EditTest, ReevaluatesTheEditedText) {
    m_log->logExpressionWithResult(QStringLiteral("1+2"), QStringLiteral("3"));
    m_log->saveLogEntries();
    tapRow(0);
    choose(QStringLiteral("Edit"));
    m_clock.advance(0);
    ASSERT_TRUE(m_log->editLogEntryPopover()->isPopoverVisible());
    PopoverEditLogEntry& editor = *m_log->editLogEntryContent();
    EXPECT_EQ(editor.textBox()->text(), QStringLiteral("1+2"));
    EXPECT_TRUE(m_log->editorHoldsKeyboardFocus());
    editor.textBox()->setText(QString::fromUtf8(GetParam().typed));
    editor.doneEditing();
    m_clock.advance(1);
    EXPECT_EQ(textsOf(*m_log->data().front()), Texts(QString::fromUtf8(GetParam().expression),
                                                     QString::fromUtf8(GetParam().result)));
    EXPECT_TRUE(m_log->needsSave());
    EXPECT_FALSE(m_log->editLogEntryPopover()->isPopoverVisible());
    EXPECT_FALSE(m_log->selectedLogEntry());
    EXPECT_EQ(m_screen.calls.back(), QStringLiteral("listen"));
    auto* cell = dynamic_cast<LogEntryTableCell*>(table().cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->resultLabel()->text(), QString::fromUtf8(GetParam().result));
}

// Typed "*" and "/" come back as "×" and "÷" with spacing. An open parenthesis still evaluates, a
// trailing operator keeps the text as typed with "Invalid Equation", and "1/0" is shown as "1 ÷
// 0.0" with "= Undefined".
INSTANTIATE_TEST_SUITE_P(Texts, EditTest,
                         ::testing::Values(EditCase{"2*3", "2 × 3", "= 6"},
                                           EditCase{"2*(3", "2 × (3", "= 6"},
                                           EditCase{"5*", "5*", "Invalid Equation"},
                                           EditCase{"1/0", "1 ÷ 0.0", "= Undefined"}));

// Keys typed through the window while the editor is still fading in are applied once
// it is up: the Return is not lost and the entry is re-evaluated as with slow typing.
TEST_F(LogTableFixture, KeysTypedWhileTheEditorOpensAreAppliedOnceItIsUp) {
    m_log->logExpressionWithResult(QStringLiteral("1+2"), QStringLiteral("3"));
    tapRow(0);
    choose(QStringLiteral("Edit"));
    // No clock advance follows the choice, so the editor is still being presented when the keys
    // arrive.
    ASSERT_TRUE(m_log->editLogEntryContent()->isPresenting());

    HostKeyboard keyboard(*m_window);
    // "*2" is appended to "1+2", and the newline acts as Return. Multiplication binds first, so 1
    // + 2 × 2 gives 5.
    keyboard.type(QStringLiteral("*2\n"));
    m_clock.advance(1);
    EXPECT_EQ(textsOf(*m_log->data().front()),
              Texts(QStringLiteral("1 + 2 × 2"), QStringLiteral("= 5")));
    EXPECT_FALSE(m_log->editLogEntryPopover()->isPopoverVisible());
}

// The text typed before the cancel is discarded; since the log was saved beforehand, it must not
// need saving afterwards.
TEST_F(LogTableFixture, CancelledEditLeavesTheEntry) {
    m_log->logExpressionWithResult(QStringLiteral("1+2"), QStringLiteral("3"));
    m_log->saveLogEntries();
    tapRow(0);
    choose(QStringLiteral("Edit"));
    m_clock.advance(0);
    m_log->editLogEntryContent()->textBox()->setText(QStringLiteral("9"));
    m_log->editLogEntryContent()->cancelEditing();
    m_clock.advance(1);
    EXPECT_EQ(textsOf(*m_log->data().front()), Texts(QStringLiteral("1+2"), QStringLiteral("= 3")));
    EXPECT_FALSE(m_log->needsSave());
    EXPECT_FALSE(m_log->editLogEntryPopover()->isPopoverVisible());
}

} // namespace
