// Which object a key acts on: a popover, sheet, menu, alert, form sheet, the tutorial or
// the editor in front takes the keys and nothing behind it does; with nothing in front
// they act on the calculator on screen, the compact one included.
#include "ScreenFixture.h"

#include <ActionSheet.h>
#include <AlertView.h>
#include <CompactScreenSwitch.h>
#include <CompactViewController.h>
#include <KeyboardListenerView.h>
#include <LogTableViewController.h>
#include <MenuController.h>
#include <Pasteboard.h>
#include <PopoverController.h>
#include <PopoverEditLogEntry.h>
#include <TableView.h>
#include <TableViewCell.h>
#include <TextView.h>
#include <TutorialViewController.h>
#include <UpgradePopup.h>

namespace {

using ui::KeyCommand;
using ui::KeyModifiers;

// What sits in front of the screen when the key is pressed. Each value has a case in open(), which
// brings it up, and a case in isShown(), which tells whether it is still up. For Nothing and
// Compact, isShown() is always false, so for those rows only the display, clipboard and editor
// checks decide the outcome.
enum class Front {
    Nothing,
    SettingsPopover,
    LogRowSheet,
    NotesMenu,
    LabelMenu,
    Alert,
    Editor,
    Compact,
    FormSheet,        // a controller presented over the screen
    SheetOverPopover, // a form sheet presented while the settings popover is open
    Tutorial,
    UpgradePrompt
};
// The six keys a row can press. press() turns each one into a single key press with its text;
// Key::Return appears only in the rows built by closedByEscapeOnly.
enum class Key { Escape, Digit, Backspace, CtrlC, CtrlV, Return };
// What is in front after the key: nothing, the same as before, or the expression editor
// (opened by the key).
enum class After { Nothing, Same, Editor };

// One row of the table: what is opened, which key is pressed, and what is expected afterwards.
// display and clipboard are compared in every row. editor is compared only when the editor shows
// after the key, and there an empty QString means its text box is empty.
struct RoutingRow {
    Front front;
    Key key;
    After after;
    QString display;   // the display on screen afterwards
    QString clipboard; // "123" before the key
    QString editor;    // the editor's text afterwards, when it shows
};

// frontName and keyName supply both the failure text printed by PrintTo and the generated test
// names, so each name stays letters only and distinct. The empty return after the switch is
// reached only for a value outside the enum.
const char* frontName(Front front) {
    switch (front) {
    case Front::Nothing:
        return "Nothing";
    case Front::SettingsPopover:
        return "SettingsPopover";
    case Front::LogRowSheet:
        return "LogRowSheet";
    case Front::NotesMenu:
        return "NotesMenu";
    case Front::LabelMenu:
        return "LabelMenu";
    case Front::Alert:
        return "Alert";
    case Front::Editor:
        return "Editor";
    case Front::Compact:
        return "Compact";
    case Front::FormSheet:
        return "FormSheet";
    case Front::SheetOverPopover:
        return "SheetOverPopover";
    case Front::Tutorial:
        return "Tutorial";
    case Front::UpgradePrompt:
        return "UpgradePrompt";
    }
    return "";
}

const char* keyName(Key key) {
    switch (key) {
    case Key::Escape:
        return "Escape";
    case Key::Digit:
        return "Digit";
    case Key::Backspace:
        return "Backspace";
    case Key::CtrlC:
        return "CtrlC";
    case Key::CtrlV:
        return "CtrlV";
    case Key::Return:
        return "Return";
    }
    return "";
}

// googletest finds this function by argument-dependent lookup, because it shares RoutingRow's
// namespace. A failing row is then printed as its front and key rather than as raw bytes.
void PrintTo(const RoutingRow& row, std::ostream* out) {
    *out << frontName(row.front) << ' ' << keyName(row.key);
}

// Counts the buttons the alert reports.
class AlertRecorder : public ui::AlertViewDelegate {
public:
    // Keeps every reported index in order. The Alert rows compare the whole vector, so a second
    // report after Escape fails just as a missing one does.
    void alertViewClickedButtonAtIndex(ui::AlertView&, int index) override {
        clicked.push_back(index);
    }
    std::vector<int> clicked;
};

// The landscape tablet with the log and notes panels open, showing the result of 1+1,
// which is in the log; the clipboard holds "123".
class KeyRoutingTest : public LandscapeScreenFixture,
                       public ::testing::WithParamInterface<RoutingRow> {
protected:
    // Both panel settings are written before start() calls launch(), so they are in place when the
    // screen is built.
    void SetUp() override {
        LandscapeScreenFixture::SetUp();
        SettingsManager::setSettingWithBool(LogTabLocationKey, true);
        SettingsManager::setSettingWithBool(NotesTabLocationKey, true);
    }

    // Computes 1+1 so the display reads "2" and the log holds one row, which the LogRowSheet case
    // taps. It then puts "123" on the clipboard, so a row can tell a copy of "2" from no copy at
    // all.
    void start() {
        launch();
        m_clock.advance(1.0);
        pressKeys({"1", "+", "1", "="});
        ui::Pasteboard::general().setString(QStringLiteral("123"));
        m_clock.advance(1.0);
    }

    void open(Front front) {
        switch (front) {
        case Front::Nothing:
            break;
        case Front::SettingsPopover:
            tap(*outlets().bSettingsRibbon);
            break;
        case Front::LogRowSheet: {
            // Lays the window out before asking for the first log row's cell. If there is none,
            // ASSERT_NE returns from open() only; the test is still marked failed, and the
            // ASSERT_TRUE after open() also fails because no sheet is shown.
            m_delegate->window().layoutIfNeeded();
            ui::TableViewCell* cell =
                screen().logController()->tableView()->cellForRowAtIndexPath({0, 0});
            ASSERT_NE(cell, nullptr);
            tap(*cell);
            break;
        }
        case Front::NotesMenu:
            tap(*outlets().bNotesAction);
            break;
        case Front::LabelMenu:
            tap(*outlets().displayLabel);
            break;
        case Front::Alert:
            m_alert = std::make_unique<ui::AlertView>(
                QStringLiteral("Cannot Open Link"),
                QStringLiteral("No program opened the address https://example.com"), &m_alerts,
                QStringLiteral("OK"));
            m_alert->show();
            break;
        case Front::Editor:
            // With nothing in front, the digit 7 opens the editor holding "7", as the
            // Nothing/Digit row expects. This is why the Editor rows expect "77" after a digit and
            // "7123" after Ctrl+V.
            press(Key::Digit);
            break;
        case Front::Compact:
            // Narrows the window to 500 points with a zero duration so the compact screen comes
            // up. It then enters AC 9 = on that screen's own keys, so its display reads "9" while
            // the tablet beneath still holds 2.
            m_delegate->window().transitionToSize(QSizeF(500, 768),
                                                  ui::InterfaceOrientation::LandscapeLeft, 0);
            m_clock.advance(1.0);
            m_delegate->window().layoutIfNeeded();
            ASSERT_NE(compact(), nullptr);
            for (const char* title : {"AC", "9", "="})
                tap(*findKey(*compact()->view(), QString::fromLatin1(title)));
            break;
        case Front::SheetOverPopover:
            // Opens the settings popover, waits a second, then falls through to present the same
            // form sheet as FormSheet. Both cases therefore end with m_sheet presented, and the
            // test later checks that the popover is still visible beneath it.
            tap(*outlets().bSettingsRibbon);
            m_clock.advance(1.0);
            [[fallthrough]];
        case Front::FormSheet:
            m_sheet = std::make_unique<ui::ViewController>();
            m_sheet->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
            screen().presentViewController(m_sheet.get(), true);
            break;
        case Front::Tutorial:
            TutorialViewController::showTutorialCompletionHandlerAnimated(&screen(), {}, true);
            break;
        case Front::UpgradePrompt:
            screen().showUpgradePopup();
            break;
        }
        // Long enough for the focus check to run twice.
        m_clock.advance(1.0);
    }

    // Sends each key through the shared application rather than to a view, so deciding which
    // object receives it is left to the program under test.
    static void press(Key key) {
        ui::Application& app = ui::Application::shared();
        switch (key) {
        case Key::Escape:
            app.sendKeyPress(KeyCommand::inputEscape, KeyModifiers::None, "\x1b");
            break;
        case Key::Digit:
            app.sendKeyPress("7", KeyModifiers::None, "7");
            break;
        case Key::Backspace:
            app.sendKeyPress(KeyCommand::inputBackspace, KeyModifiers::None, "\b");
            break;
        case Key::CtrlC:
            app.sendKeyPress("c", KeyModifiers::Control, "\x03");
            break;
        case Key::CtrlV:
            app.sendKeyPress("v", KeyModifiers::Control, "\x16");
            break;
        case Key::Return:
            app.sendKeyPress(KeyCommand::inputReturn, KeyModifiers::None, "\r");
            break;
        }
    }

    [[nodiscard]] CompactViewController* compact() const {
        return tablet().compactScreen().compactViewController();
    }

    [[nodiscard]] bool isShown(Front front) const {
        switch (front) {
        case Front::Nothing:
        case Front::Compact:
            return false;
        case Front::SettingsPopover:
            return tablet().settingsPopover()->isPopoverVisible();
        case Front::LogRowSheet: {
            const ui::ActionSheet* sheet = screen().logController()->logEntryActionSheet();
            return sheet && sheet->isShown();
        }
        case Front::NotesMenu:
            return screen().panelActionSheet() && screen().panelActionSheet()->isShown();
        case Front::LabelMenu:
            return ui::MenuController::shared().isMenuVisible();
        case Front::Alert:
            // m_alert exists only after open(Front::Alert). isShown() is asked only about the
            // row's own front, so this dereference happens only in the Alert rows.
            return m_alert->isShown();
        case Front::Editor:
            return editorShown();
        case Front::FormSheet:
        case Front::SheetOverPopover:
            return screen().presentedViewController() == m_sheet.get();
        case Front::Tutorial: {
            const TutorialViewController* tutorial = shownTutorial();
            return tutorial && !tutorial->isExiting();
        }
        case Front::UpgradePrompt: {
            // The prompt counts as shown only while it is the screen's presented controller and
            // its dismissal has not begun. A prompt that is already leaving reads as closed.
            const UpgradePopup* prompt = UpgradePopup::current();
            return prompt && screen().presentedViewController() == prompt &&
                   !prompt->isBeingDismissed();
        }
        }
        return false;
    }

    // Returns the first direct subview of the screen's view whose controller is a
    // TutorialViewController, or null when there is none.
    [[nodiscard]] TutorialViewController* shownTutorial() const {
        for (ui::View* view : screen().view()->subviews())
            if (auto* tutorial = dynamic_cast<TutorialViewController*>(view->viewController()))
                return tutorial;
        return nullptr;
    }

    [[nodiscard]] bool editorShown() const {
        const ui::PopoverController* popover =
            screen().keyboardEntry().keyboardEntryPopoverController();
        return popover && popover->isPopoverVisible();
    }

    [[nodiscard]] QString shownDisplay() const {
        // While the compact screen exists, its display is the one on show, so that is the one
        // read. For the Compact rows this gives "9", and "0" after Escape, instead of the tablet's
        // "2".
        return compact() ? compact()->outlets().displayLabel->text() : display();
    }

    AlertRecorder m_alerts;
    std::unique_ptr<ui::AlertView> m_alert;
    std::unique_ptr<ui::ViewController> m_sheet;
};

TEST_P(KeyRoutingTest, TheKeyActsOnWhatIsInFront) {
    const RoutingRow& row = GetParam();
    start();
    open(row.front);
    ASSERT_TRUE(row.front == Front::Nothing || row.front == Front::Compact || isShown(row.front));

    press(row.key);
    m_clock.advance(1.0);

    const bool frontShown = isShown(row.front);
    // Read separately from frontShown because the editor is checked in every row, whatever the
    // front.
    const bool editor = editorShown();
    switch (row.after) {
    case After::Nothing:
        EXPECT_FALSE(frontShown);
        EXPECT_FALSE(editor) << "the editor opened";
        break;
    case After::Same:
        EXPECT_TRUE(frontShown);
        // When the front is the editor, After::Same already means the editor is still up, so the
        // "editor opened" check would contradict it.
        if (row.front != Front::Editor) {
            EXPECT_FALSE(editor) << "the editor opened";
        }
        break;
    case After::Editor:
        EXPECT_TRUE(editor);
        break;
    }
    EXPECT_EQ(shownDisplay(), row.display);
    // value_or turns an empty pasteboard into an empty string. Every row expects text, so a
    // clipboard that was cleared fails the comparison.
    EXPECT_EQ(ui::Pasteboard::general().string().value_or(QString()), row.clipboard);
    if (editor) {
        EXPECT_EQ(screen().keyboardEntry().keyboardEntryViewController()->textBox()->text(),
                  row.editor);
    }
    if (row.front == Front::SheetOverPopover) {
        EXPECT_TRUE(tablet().settingsPopover()->isPopoverVisible()) << "the popover beneath went";
    }
    if (row.front == Front::Alert) {
        // Escape must report exactly button 0, the alert's cancel button; any other key must
        // report none.
        EXPECT_EQ(m_alerts.clicked, row.key == Key::Escape ? std::vector<int>{0}
                                                           : std::vector<int>{})
            << "Escape is the alert's cancel button";
    }
}

// The values left by start(): "123" on the clipboard and "2" on the display from 1+1.
const QString k123 = QStringLiteral("123");
const QString k2 = QStringLiteral("2");

// A layer in front that takes no text: Escape closes it, every other key does nothing.
std::vector<RoutingRow> closedByEscapeOnly(Front front) {
    // Six rows, one per key. Only Escape closes the layer; every row expects the display "2" and
    // the clipboard "123" unchanged, and no editor opens.
    return {{front, Key::Escape, After::Nothing, k2, k123, {}},
            {front, Key::Digit, After::Same, k2, k123, {}},
            {front, Key::Backspace, After::Same, k2, k123, {}},
            {front, Key::CtrlC, After::Same, k2, k123, {}},
            {front, Key::CtrlV, After::Same, k2, k123, {}},
            {front, Key::Return, After::Same, k2, k123, {}}};
}

std::vector<RoutingRow> routingRows() {
    // In the Nothing rows, Escape clears the display to "0", Ctrl+C copies "2", Ctrl+V puts "123"
    // on the display, and Backspace opens an empty editor.
    std::vector<RoutingRow> rows{
        // Nothing in front: the tablet calculator.
        {Front::Nothing, Key::Escape, After::Nothing, QStringLiteral("0"), k123, {}},
        {Front::Nothing, Key::Digit, After::Editor, k2, k123, QStringLiteral("7")},
        {Front::Nothing, Key::Backspace, After::Editor, k2, k123, QString()},
        {Front::Nothing, Key::CtrlC, After::Nothing, k2, k2, {}},
        {Front::Nothing, Key::CtrlV, After::Nothing, k123, k123, {}},
        // The display's Copy/Paste menu: Escape closes it, Ctrl+C and Ctrl+V choose its items.
        {Front::LabelMenu, Key::Escape, After::Nothing, k2, k123, {}},
        {Front::LabelMenu, Key::Digit, After::Same, k2, k123, {}},
        {Front::LabelMenu, Key::Backspace, After::Same, k2, k123, {}},
        {Front::LabelMenu, Key::CtrlC, After::Nothing, k2, k2, {}},
        {Front::LabelMenu, Key::CtrlV, After::Nothing, k123, k123, {}},
        // The editor takes text: Escape cancels it, the others edit its text.
        {Front::Editor, Key::Escape, After::Nothing, k2, k123, {}},
        {Front::Editor, Key::Digit, After::Same, k2, k123, QStringLiteral("77")},
        {Front::Editor, Key::Backspace, After::Same, k2, k123, QString()},
        {Front::Editor, Key::CtrlC, After::Same, k2, k123, QStringLiteral("7")},
        {Front::Editor, Key::CtrlV, After::Same, k2, k123, QStringLiteral("7123")},
        // The compact screen on show (9= entered there): the keys act on it, not on the
        // tablet hidden beneath.
        {Front::Compact, Key::Escape, After::Nothing, QStringLiteral("0"), k123, {}},
        {Front::Compact, Key::Digit, After::Editor, QStringLiteral("9"), k123, QStringLiteral("7")},
        {Front::Compact, Key::Backspace, After::Editor, QStringLiteral("9"), k123, QString()},
        {Front::Compact, Key::CtrlC, After::Nothing, QStringLiteral("9"), QStringLiteral("9"), {}},
        {Front::Compact, Key::CtrlV, After::Nothing, k123, k123, {}},
    };
    // The 20 rows listed above are followed by six rows for each of these eight fronts that take
    // no text, giving 68 rows in all.
    for (Front front :
         {Front::SettingsPopover, Front::LogRowSheet, Front::NotesMenu, Front::Alert,
          Front::FormSheet, Front::SheetOverPopover, Front::Tutorial, Front::UpgradePrompt})
        for (const RoutingRow& row : closedByEscapeOnly(front))
            rows.push_back(row);
    return rows;
}

// Each test name joins the front and key names, for example "CompactCtrlV". The names are unique
// because each front and key pair appears in only one row.
INSTANTIATE_TEST_SUITE_P(Table, KeyRoutingTest, ::testing::ValuesIn(routingRows()),
                         [](const auto& info) {
                             return std::string(frontName(info.param.front)) +
                                    keyName(info.param.key);
                         });

} // namespace
