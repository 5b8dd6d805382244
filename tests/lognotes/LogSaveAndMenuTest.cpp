/*
 * Drives the log controller inside a window through LogTableFixture. It covers the auto-save timer
 * on the manual clock, saves on detached threads that overlap new entries, and application
 * activity changes that stop and restart the timer. It also covers the delayed menu on phones.
 * Saves run off the main thread, so every check of the file follows waitForSaves() or
 * tickAutoSave(). Phone tests rebuild the window with the phone profile and reach the menu and the
 * screen only through taps and the RecordingCounterpart's calls.
 */
#include "LogTableFixture.h"

#include <Application.h>
#include <MenuBarView.h>
#include <MenuController.h>
#include <NotificationCenter.h>
#include <PopoverEditLogEntry.h>
#include <TextView.h>
#include <Timer.h>

#include <QFileInfo>

namespace {

TEST_F(LogTableFixture, TheTimerWritesOnlyAfterAChange) {
    // Nothing has changed yet, so a timer tick writes no file.
    tickAutoSave();
    EXPECT_FALSE(QFileInfo::exists(logPath()));
    append(2);
    tickAutoSave();
    ASSERT_TRUE(QFileInfo::exists(logPath()));
    EXPECT_FALSE(m_log->needsSave());
    // Unchanged since: the next tick writes nothing.
    ASSERT_TRUE(QFile::remove(logPath()));
    // The file was removed by hand; a tick with no change does not write it again.
    tickAutoSave();
    EXPECT_FALSE(QFileInfo::exists(logPath()));
}

TEST_F(LogTableFixture, AChangeWhileASaveRunsStaysUnsaved) {
    append(1);
    // The save takes its copy at once: the file ends with one entry, while the entry appended
    // afterwards keeps the log dirty until the next tick writes both.
    m_log->saveLogEntriesInNewThread();
    append(1);
    waitForSaves();
    EXPECT_TRUE(m_log->needsSave());
    EXPECT_EQ(load()->data().size(), 1u);
    tickAutoSave();
    EXPECT_FALSE(m_log->needsSave());
    EXPECT_EQ(load()->data().size(), 2u);
}

// Appends while saves run on their own threads (run under ThreadSanitizer too): every
// save copies the list between changes, and the file ends with the newest copy.
TEST_F(LogTableFixture, OverlappingSavesLeaveTheNewestLog) {
    // 40 rounds of 5 make 200 entries. The r<round>+ prefixes make every expression distinct, so
    // an older save landing last would show in the comparison.
    for (int round = 0; round < 40; ++round) {
        append(5, QStringLiteral("r%1+").arg(round));
        m_log->saveLogEntriesInNewThread();
    }
    waitForSaves();
    EXPECT_FALSE(m_log->needsSave());
    EXPECT_EQ(textsOf(load()->data()), textsOf(m_log->data()));
}

TEST_F(LogTableFixture, ResigningActiveSavesAtOnceAndBecomingActiveRestartsTheTimer) {
    ui::Application::shared().becomeActive();
    // Resigning with nothing changed writes nothing and leaves no timer.
    ui::Application::shared().resignActive();
    EXPECT_FALSE(QFileInfo::exists(logPath())); // unchanged: nothing written
    EXPECT_EQ(m_log->autoSaveTimer(), nullptr);
    append(3);
    tickAutoSave();
    // Only a timer tick was tried here; with no timer, the three entries stay unsaved.
    EXPECT_TRUE(m_log->needsSave()); // no timer while inactive

    // Back from a focus switch, without a stay in the background.
    ui::Application::shared().becomeActive();
    ASSERT_NE(m_log->autoSaveTimer(), nullptr);
    tickAutoSave();
    EXPECT_FALSE(m_log->needsSave());
    // A new controller over the same folder reads what this one saved.
    EXPECT_EQ(textsOf(load()->data()), textsOf(m_log->data()));

    // A stay in the background followed by becoming active also brings the timer back, and its
    // first tick writes the fourth entry.
    ui::Application::shared().enterBackground();
    ui::Application::shared().becomeActive();
    ASSERT_NE(m_log->autoSaveTimer(), nullptr);
    append(1);
    tickAutoSave();
    EXPECT_FALSE(m_log->needsSave());
    EXPECT_EQ(load()->data().size(), 4u);
}

class PhoneLogTest : public LogTableFixture {
protected:
    // The base SetUp already built a tablet window; it is dropped first so only the phone log
    // remains.
    void SetUp() override {
        LogTableFixture::SetUp();
        m_window.reset();
        start(ui::DeviceProfile::phone());
    }
    void TearDown() override {
        // MenuController is shared, so its visible menu and its items are cleared without
        // animation before the next test.
        ui::MenuController::shared().setMenuVisibleAnimated(false, false);
        ui::MenuController::shared().setMenuItems({});
        LogTableFixture::TearDown();
    }

    [[nodiscard]] static QStringList offered() {
        QStringList titles;
        for (const ui::MenuItem& item : ui::MenuController::shared().offeredItems())
            titles << item.title;
        return titles;
    }

    // The title's position among the offered items is taken as its button's position in the bar. A
    // missing title gives indexOf -1, which the cast turns into the largest size_t, so ASSERT_LT
    // fails instead of indexing out of range.
    void chooseMenuItem(const QString& title) {
        const ui::MenuBarView* menu = ui::MenuController::shared().menuView();
        ASSERT_NE(menu, nullptr);
        const QStringList titles = offered();
        const auto index = static_cast<std::size_t>(titles.indexOf(title));
        ASSERT_LT(index, menu->bar()->subviews().size());
        ui::View* item = menu->bar()->subviews()[index];
        tapAt(item->convertPointToView(item->bounds().center(), nullptr));
    }
};

TEST_F(PhoneLogTest, TheMenuShowsAQuarterSecondLaterWithWhatTheRowAllows) {
    // Row 0 is this calculation with the "Undefined" result, and row 1 is "1+0" with the result
    // "1".
    m_log->logExpressionWithResult(QStringLiteral("1÷0"), QStringLiteral("Undefined"));
    append(1);
    tapRow(0);
    // The tap alone shows nothing; the menu waits on showMenuTimer until showMenuDelay has passed.
    EXPECT_FALSE(ui::MenuController::shared().isMenuVisible());
    ASSERT_NE(m_log->showMenuTimer(), nullptr);
    m_clock.advance(LogTableViewController::showMenuDelay);
    ASSERT_TRUE(ui::MenuController::shared().isMenuVisible());
    // For the undefined result, the menu leaves out Use Expression and Use Result.
    EXPECT_EQ(offered(), (QStringList{"Edit", "Copy", "Delete"}));

    // Closing the menu clears the selection and lets the screen take the keyboard back.
    tapAt({300, 1000});
    // advance(0) runs what the outside tap made due at the current time.
    m_clock.advance(0);
    EXPECT_FALSE(ui::MenuController::shared().isMenuVisible());
    EXPECT_FALSE(table().indexPathForSelectedRow());
    EXPECT_EQ(m_screen.calls, QStringList{"check"});
    EXPECT_EQ(ui::Responder::currentFirstResponder(), nullptr);

    tapRow(1);
    m_clock.advance(LogTableViewController::showMenuDelay);
    EXPECT_EQ(offered(), (QStringList{"Use Expression", "Use Result", "Edit", "Copy", "Delete"}));
    chooseMenuItem(QStringLiteral("Use Result"));
    m_clock.advance(0);
    // The first check comes from closing the earlier menu; choosing Use Result pastes "1", asks
    // the screen to listen for the keyboard, and checks again.
    EXPECT_EQ(m_screen.calls, (QStringList{"check", "paste 1", "listen", "check"}));
}

TEST_F(PhoneLogTest, EditPresentsTheEditorOverTheScreenAndKeepsTheSelection) {
    append(1);
    tapRow(0);
    m_clock.advance(LogTableViewController::showMenuDelay);
    chooseMenuItem(QStringLiteral("Edit"));
    // One second lets the editor's presentation finish.
    m_clock.advance(1);
    EXPECT_EQ(m_root->presentedViewController(), m_log->editLogEntryContent());
    EXPECT_TRUE(table().indexPathForSelectedRow());
    EXPECT_TRUE(m_log->editorHoldsKeyboardFocus());
    m_log->editLogEntryContent()->textBox()->setText(QStringLiteral("4*4"));
    m_log->editLogEntryContent()->doneEditing();
    m_clock.advance(1);
    EXPECT_EQ(m_root->presentedViewController(), nullptr);
    // The edited expression "4*4" was worked out again, giving the result "= 16".
    EXPECT_EQ(m_log->data().front()->result(), QStringLiteral("= 16"));
}

} // namespace
