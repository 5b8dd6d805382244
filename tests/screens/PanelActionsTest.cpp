// The log and notes panels' menus on the calculator screen: the sheets' buttons by
// index in each state, and what each answer does.
#include "ScreenFixture.h"

#include <ActionSheet.h>
#include <ChoiceButton.h>
#include <DetachedThread.h>
#include <HostKeyboard.h>
#include <Device.h>
#include <LogTableViewController.h>
#include <PaintingView.h>
#include <Pasteboard.h>
#include <ViewTab.h>
#include <PresentationController.h>
#include <RunLoop.h>
#include <UpgradePopup.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// The two action menus and the two erase menus, one of each per panel; isLog and buttonOf map each
// one to its panel and button.
enum class Menu { LogActions, NotesActions, LogErase, NotesErase };

// The tablet screen in landscape with the panel of the menu open; printing is
// available only when a print command is on the search path, which the test sets.
class PanelActionsTest : public LandscapeScreenFixture {
protected:
    void SetUp() override {
        LandscapeScreenFixture::SetUp();
        // The search path is replaced by the temporary folder, so lp is found only when
        // setPrinting has written it there.
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", m_bin.path().toLocal8Bit());
    }

    void TearDown() override {
        // Background writes finish before the fixture tears the screen down, and the real search
        // path comes back only afterwards.
        waitForThreads();
        LandscapeScreenFixture::TearDown();
        qputenv("PATH", m_savedPath);
    }

    // An empty executable shell script is enough for printing to count as available; removing it
    // makes printing unavailable again.
    static void setPrinting(const QTemporaryDir& bin, bool available) {
        QFile lp(bin.filePath(QStringLiteral("lp")));
        if (!available) {
            lp.remove();
            return;
        }
        ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
        lp.write("#!/bin/sh\n");
        lp.close();
        ASSERT_TRUE(lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    static bool isLog(Menu menu) { return menu == Menu::LogActions || menu == Menu::LogErase; }

    void launchWithPanelOpen(Menu menu) {
        // Exactly one panel is stored open, the one whose menu the test will open.
        SettingsManager::setSettingWithBool(LogTabLocationKey, isLog(menu));
        SettingsManager::setSettingWithBool(NotesTabLocationKey, !isLog(menu));
        launch();
        m_clock.advance(1);
        // After a second on the clock, this waits for the launch's background loads so the panel's
        // contents are in place.
        waitForThreads();
    }

    [[nodiscard]] ui::Button* buttonOf(Menu menu) const {
        const CalculatorOutlets& o = outlets();
        switch (menu) {
        case Menu::LogActions:
            return o.bLogAction;
        case Menu::NotesActions:
            return o.bNotesAction;
        case Menu::LogErase:
            return o.bLogDelete;
        case Menu::NotesErase:
            return o.bNotesDelete;
        }
        // Reached only for a value outside the four enumerators.
        return nullptr;
    }

    // The menu opens from its button, clicked with the mouse.
    ui::ActionSheet& open(Menu menu) {
        tap(*buttonOf(menu));
        m_clock.advance(ui::ActionSheet::duration);
        ui::ActionSheet* sheet = screen().panelActionSheet();
        // A throw is used here because gtest's ASSERT macros can only be used in functions that
        // return void.
        if (!sheet || !sheet->isShown())
            throw std::runtime_error("the menu did not open");
        return *sheet;
    }

    void choose(int index) {
        // Takes the index on the sheet that is currently shown, so open must have succeeded just
        // before.
        tap(*screen().panelActionSheet()->buttonAtIndex(index));
        m_clock.advance(ui::ActionSheet::duration);
        waitForThreads();
    }

    [[nodiscard]] PaintingView& notes() const { return *outlets().vNotesPainting; }

    // Strokes on the notes, then undos of the last ones.
    void drawThenUndo(int strokes, int undos) {
        for (int i = 0; i < strokes; ++i) {
            // Each stroke starts 20 to the right of the one before: the first at (60, 100), the
            // second at (80, 100). Each runs 20 across and 80 down.
            const QPointF start(60 + 20 * i, 100);
            ui::Window& window = m_delegate->window();
            // The window position of the notes' origin, added to each point so the strokes land
            // inside the notes.
            const QPointF origin = notes().convertPointToView(QPointF(0, 0), nullptr);
            window.sendTouch(ui::TouchPhase::Began, origin + start, m_clock.now());
            window.sendTouch(ui::TouchPhase::Moved, origin + start + QPointF(10, 40),
                             m_clock.now());
            window.sendTouch(ui::TouchPhase::Ended, origin + start + QPointF(20, 80),
                             m_clock.now());
            // A tenth of a second passes on the clock after each stroke, before the next one
            // starts.
            m_clock.advance(0.1);
        }
        for (int i = 0; i < undos; ++i) {
            notes().undo();
            // Each undo is allowed to finish its background work before the next one.
            waitForThreads();
        }
    }

    static void waitForThreads() {
        ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
        RunLoop::main().runPending();
    }

    [[nodiscard]] static std::vector<QString> titles(const ui::ActionSheet& sheet) {
        std::vector<QString> all;
        for (int i = 0; i < sheet.numberOfButtons(); ++i)
            all.push_back(sheet.buttonTitleAtIndex(i));
        return all;
    }

    [[nodiscard]] static std::vector<bool> enabled(const ui::ActionSheet& sheet) {
        std::vector<bool> all;
        for (int i = 0; i < sheet.numberOfButtons(); ++i)
            all.push_back(sheet.buttonAtIndex(i)->isEnabled());
        return all;
    }

    [[nodiscard]] bool upgradeOffered() {
        // Waits a little past the presentation animation, so a popup that was asked for exists by
        // the time of the check.
        m_clock.advance(ui::PresentationController::duration + 0.2);
        return UpgradePopup::current() != nullptr;
    }

    // A fresh folder for each test, put on the search path by SetUp.
    QTemporaryDir m_bin;
    QByteArray m_savedPath;
};

struct SheetCase {
    Menu menu;
    bool phone;
    bool printing;
    bool neverShowUpgrade;
    int strokes;
    int undos;
    // "<undo>" and "<redo>" stand for the names the notes' history gives.
    std::vector<const char*> titles;
    std::vector<bool> enabled;
    // The index of the Cancel button, or -1 when the sheet has none; destructive follows the same
    // rule.
    int cancel;
    int destructive;
};

class PanelSheetTest : public PanelActionsTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(PanelSheetTest, HasItsButtonsByIndex) {
    const SheetCase& c = GetParam();
    // The profile is changed before launch, so the screen is built for a phone.
    if (c.phone)
        ui::Device::current().setProfile(ui::DeviceProfile::phone());
    setPrinting(m_bin, c.printing);
    SettingsManager::setSettingWithBool(NeverShowUpgradeKey, c.neverShowUpgrade);
    launchWithPanelOpen(c.menu);
    // Strokes and undos matter only to the notes; the log menus are opened with no drawing.
    if (!isLog(c.menu))
        drawThenUndo(c.strokes, c.undos);
    const ui::ActionSheet& sheet = open(c.menu);

    EXPECT_EQ(sheet.title(), isLog(c.menu) ? QStringLiteral("Log") : QStringLiteral("Notes"));
    std::vector<QString> expected;
    for (const char* title : c.titles) {
        const QString text = QString::fromUtf8(title);
        // The placeholders are swapped for the names the notes' history reports after the drawing
        // and undos, so the case needs no fixed wording.
        expected.push_back(text == QLatin1String("<undo>")   ? notes().undoName()
                           : text == QLatin1String("<redo>") ? notes().redoName()
                                                             : text);
    }
    EXPECT_EQ(titles(sheet), expected);
    EXPECT_EQ(enabled(sheet), c.enabled);
    EXPECT_EQ(sheet.cancelButtonIndex(), c.cancel);
    EXPECT_EQ(sheet.destructiveButtonIndex(), c.destructive);
    EXPECT_EQ(sheet.actionSheetStyle(), ui::ActionSheetStyle::BlackOpaque);
}

// On the tablet no Cancel button is added, while the phone puts one last. Print is listed only
// when lp is on the path. Declining the upgrade for good disables the paid items. The erase menu
// lists undo only when something can be undone and redo only when something can be redone; after
// one stroke undone, only redo follows Erase.
INSTANTIATE_TEST_SUITE_P(
    States, PanelSheetTest,
    ::testing::Values(
        SheetCase{Menu::LogActions,
                  false,
                  false,
                  false,
                  0,
                  0,
                  {"Copy", "Email (Paid Version)"},
                  {true, true},
                  -1,
                  -1},
        SheetCase{Menu::LogActions,
                  false,
                  true,
                  true,
                  0,
                  0,
                  {"Copy", "Email (Paid Version)", "Print (Paid Version)"},
                  {true, false, false},
                  -1,
                  -1},
        SheetCase{Menu::LogActions,
                  true,
                  true,
                  false,
                  0,
                  0,
                  {"Copy", "Email (Paid Version)", "Print (Paid Version)", "Cancel"},
                  {true, true, true, true},
                  3,
                  -1},
        SheetCase{Menu::NotesActions,
                  true,
                  false,
                  true,
                  0,
                  0,
                  {"Copy", "Email (Paid Version)", "Cancel"},
                  {true, false, true},
                  2,
                  -1},
        SheetCase{Menu::LogErase, false, true, false, 0, 0, {"Erase"}, {true}, -1, 0},
        SheetCase{
            Menu::LogErase, true, false, false, 0, 0, {"Erase", "Cancel"}, {true, true}, 1, 0},
        SheetCase{Menu::NotesErase, false, false, false, 0, 0, {"Erase"}, {true}, -1, 0},
        SheetCase{
            Menu::NotesErase, false, false, false, 1, 0, {"Erase", "<undo>"}, {true, true}, -1, 0},
        SheetCase{Menu::NotesErase,
                  false,
                  false,
                  false,
                  2,
                  1,
                  {"Erase", "<undo>", "<redo>"},
                  {true, true, true},
                  -1,
                  0},
        SheetCase{Menu::NotesErase,
                  true,
                  false,
                  false,
                  1,
                  1,
                  {"Erase", "<redo>", "Cancel"},
                  {true, true, true},
                  2,
                  0}));

TEST_F(PanelActionsTest, CopyPutsTheWholeLogOnTheClipboard) {
    launchWithPanelOpen(Menu::LogActions);
    pressKeys({"1", "+", "2", "="});
    pressKeys({"4", "×", "5", "="});
    open(Menu::LogActions);
    choose(0);
    const std::optional<QString> copied = ui::Pasteboard::general().string();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(*copied,
              screen().logController()->getLogEntriesAsStringWithSeparator(QStringLiteral("\r\n")));
    EXPECT_TRUE(copied->contains(QStringLiteral("4 × 5\r\n= 20"))) << copied->toStdString();
    // Copying is free, so no upgrade is offered and the sheet closes.
    EXPECT_FALSE(upgradeOffered());
    EXPECT_EQ(screen().panelActionSheet(), nullptr);
}

TEST_F(PanelActionsTest, CopyPutsTheNotesPictureOnTheClipboard) {
    launchWithPanelOpen(Menu::NotesActions);
    drawThenUndo(1, 0);
    open(Menu::NotesActions);
    choose(0);
    const std::optional<ui::Image> copied = ui::Pasteboard::general().image();
    const std::optional<ui::Image> notesImage = notes().getNotesAsImage();
    ASSERT_TRUE(copied && notesImage);
    // The two pictures are compared by size only.
    EXPECT_EQ(copied->qimage().size(), notesImage->qimage().size());
}

struct PaidItem {
    Menu menu;
    // Index 1 is Email and index 2 is Print, as the sheet lists them.
    int index; // -1: the notes text toggle
    bool neverShowUpgrade;
};

class PaidItemTest : public PanelActionsTest, public ::testing::WithParamInterface<PaidItem> {};

TEST_P(PaidItemTest, OffersThePaidEditionUnlessDeclinedForGood) {
    const PaidItem& p = GetParam();
    setPrinting(m_bin, true);
    SettingsManager::setSettingWithBool(NeverShowUpgradeKey, p.neverShowUpgrade);
    launchWithPanelOpen(p.menu);
    if (p.index < 0) {
        // Hidden when declined; its action still offers nothing then.
        EXPECT_EQ(outlets().bToggleTextNotes->isHidden(), p.neverShowUpgrade);
        // Called directly, so the toggle's action runs even while the button is hidden.
        screen().toggleTextNotes(*outlets().bToggleTextNotes);
    } else {
        open(p.menu);
        choose(p.index);
        // A disabled item cannot be chosen: the sheet stays.
        EXPECT_EQ(screen().panelActionSheet() != nullptr, p.neverShowUpgrade);
    }
    EXPECT_EQ(upgradeOffered(), !p.neverShowUpgrade);
    // A paid item never puts text on the clipboard, whether or not it was enabled.
    EXPECT_FALSE(ui::Pasteboard::general().string().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Items, PaidItemTest,
    ::testing::Values(PaidItem{Menu::LogActions, 1, false}, PaidItem{Menu::LogActions, 2, false},
                      PaidItem{Menu::LogActions, 1, true}, PaidItem{Menu::NotesActions, 1, false},
                      PaidItem{Menu::NotesActions, 2, false}, PaidItem{Menu::NotesActions, 2, true},
                      PaidItem{Menu::NotesActions, -1, false},
                      PaidItem{Menu::NotesActions, -1, true}));

TEST_F(PanelActionsTest, TheLogIsErasedOnlyWhenEraseIsChosen) {
    launchWithPanelOpen(Menu::LogErase);
    pressKeys({"1", "+", "2", "="});
    open(Menu::LogErase);
    // A click outside the sheet.
    m_delegate->window().sendTouch(ui::TouchPhase::Began, QPointF(700, 60), m_clock.now());
    m_delegate->window().sendTouch(ui::TouchPhase::Ended, QPointF(700, 60), m_clock.now());
    m_clock.advance(ui::ActionSheet::duration);
    // The click outside closes the sheet and the single entry from 1 + 2 = stays.
    EXPECT_EQ(screen().logController()->data().size(), 1u);
    EXPECT_EQ(screen().panelActionSheet(), nullptr);

    open(Menu::LogErase);
    // The escape key must be taken by the application, which closes the sheet without erasing.
    ASSERT_TRUE(ui::Application::shared().sendKeyPress(ui::KeyCommand::inputEscape,
                                                       ui::KeyModifiers::None, ""));
    m_clock.advance(ui::ActionSheet::duration);
    EXPECT_EQ(screen().logController()->data().size(), 1u);

    open(Menu::LogErase);
    choose(0);
    EXPECT_TRUE(screen().logController()->data().empty());
    // Erasing leaves nothing on the clipboard.
    EXPECT_FALSE(ui::Pasteboard::general().string().has_value());
}

// In portrait the window fills the screen, so the calculator takes the keyboard back
// whenever nothing else holds it.
TEST_F(PanelActionsTest, AShownMenuKeepsTheKeyboardSoEscapeClosesIt) {
    orient(ui::InterfaceOrientation::Portrait);
    launch();
    m_clock.advance(1); // the keypad's slide has ended and taken the keyboard
    pressKeys({"1", "+", "2", "="});
    // Called directly, this opens the erase menu without a tap, so the keyboard check decides who
    // holds the keyboard.
    screen().eraseLog(*outlets().bLogDelete);
    m_clock.advance(1); // the keyboard check runs twice a second
    ASSERT_NE(screen().panelActionSheet(), nullptr);
    EXPECT_TRUE(ui::Application::shared().sendKeyPress(ui::KeyCommand::inputEscape,
                                                       ui::KeyModifiers::None, ""));
    m_clock.advance(ui::ActionSheet::duration);
    EXPECT_EQ(screen().panelActionSheet(), nullptr);
    // Escape cancels the sheet: the log keeps its entry and the display still shows the 3 from 1 +
    // 2 =.
    EXPECT_EQ(screen().logController()->data().size(), 1u);
    EXPECT_EQ(display(), QStringLiteral("3"));
    // The calculator has the keyboard again.
    EXPECT_FALSE(screen().checkForHardwareKeyboardListening());
}

// Through the desktop window, while the notes are open: Ctrl+Z undoes and Ctrl+Shift+Z
// redoes the drawing as the erase menu's items do; with the notes closed they do nothing.
TEST_F(PanelActionsTest, CtrlZAndCtrlShiftZUndoAndRedoTheDrawingWhileTheNotesAreOpen) {
    launchWithPanelOpen(Menu::NotesErase);
    drawThenUndo(2, 0);
    HostKeyboard keyboard(m_delegate->window());
    const auto press = [&](Qt::KeyboardModifiers modifiers) {
        // Ctrl+Z produces the control character 0x1A as its text, while with Shift held the key
        // gives "Z".
        keyboard.press(Qt::Key_Z, modifiers, modifiers & Qt::ShiftModifier ? "Z" : "\x1a");
        waitForThreads();
    };
    press(Qt::ControlModifier);
    press(Qt::ControlModifier);
    // Two strokes and two undos leave nothing to undo and both strokes to redo.
    EXPECT_FALSE(notes().canUndo());
    EXPECT_TRUE(notes().canRedo());
    press(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(notes().canUndo());
    // One redo restores a stroke and still leaves the other to redo.
    EXPECT_TRUE(notes().canRedo());

    // The notes tab is animated to its closed side; the keys pressed after this must change
    // nothing.
    outlets().vNotesTab->animateToLeftAndNotifyObservers(0, true);
    m_clock.advance(1);
    press(Qt::ControlModifier);
    press(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(notes().canUndo());
    EXPECT_TRUE(notes().canRedo());
}

struct EraseCase {
    int strokes;
    int undos;
    int index;
    bool canUndoAfter;
    bool canRedoAfter;
    // True when the picture is one colour everywhere after the answer, that is, no stroke is left.
    bool emptyAfter;
};

class NotesEraseTest : public PanelActionsTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(NotesEraseTest, ErasesUndoesOrRedoesByIndex) {
    const EraseCase& c = GetParam();
    launchWithPanelOpen(Menu::NotesErase);
    drawThenUndo(c.strokes, c.undos);
    open(Menu::NotesErase);
    choose(c.index);
    EXPECT_EQ(notes().canUndo(), c.canUndoAfter);
    EXPECT_EQ(notes().canRedo(), c.canRedoAfter);
    const std::optional<ui::Image> image = notes().getNotesAsImage();
    ASSERT_TRUE(image.has_value());
    // Empty notes are one colour throughout; a stroke leaves darker pixels.
    const QImage picture = image->qimage();
    bool uniform = true;
    // Every other pixel in both directions is compared with the top-left one, stopping at the
    // first that differs.
    for (int y = 0; y < picture.height() && uniform; y += 2)
        for (int x = 0; x < picture.width() && uniform; x += 2)
            uniform = picture.pixel(x, y) == picture.pixel(0, 0);
    EXPECT_EQ(uniform, c.emptyAfter);
}

// The erase sheet lists Erase, then undo when possible, then redo when possible. After two strokes
// with one undone, index 1 is undo, which empties the notes, and index 2 is redo, which brings
// both strokes back. After one stroke undone, index 1 is redo.
INSTANTIATE_TEST_SUITE_P(Answers, NotesEraseTest,
                         ::testing::Values(
                             // Erase can itself be undone.
                             EraseCase{1, 0, 0, true, false, true},
                             // Undo and redo in the sheet.
                             EraseCase{1, 0, 1, false, true, true},
                             EraseCase{1, 1, 1, true, false, false},
                             EraseCase{2, 1, 1, false, true, true},
                             EraseCase{2, 1, 2, true, false, false}));

} // namespace
