/*
 * Tests of the log panel on the landscape tablet screen. SetUp turns the log tab setting on before
 * each test's launches; calculations pressed on the keypad are then read back from the log
 * controller's data and its table, and a second launch shows what was saved. tapRow waits for
 * layout, taps a cell and waits out the action sheet's animation.
 */
#include "ScreenFixture.h"

#include <ActionSheet.h>
#include <ChoiceButton.h>
#include <DetachedThread.h>
#include <LogTableViewController.h>
#include <OffscreenRenderer.h>
#include <RunLoop.h>
#include <TableView.h>
#include <TableViewCell.h>

namespace {

// The tablet screen, landscape, with the log panel open.
class LogPanelTest : public LandscapeScreenFixture {
protected:
    void SetUp() override {
        LandscapeScreenFixture::SetUp();
        // Set before any launch in the test, so every launch, including the relaunches, sees it.
        SettingsManager::setSettingWithBool(LogTabLocationKey, true);
    }

    [[nodiscard]] LogTableViewController& log() const { return *screen().logController(); }

    [[nodiscard]] std::vector<QString> expressions() const {
        std::vector<QString> texts;
        for (const auto& entry : log().data())
            texts.push_back(entry->expression().value_or(QString()));
        return texts;
    }

    void tapRow(int row) {
        // The wait and the layout pass let the table create its cells; without them
        // cellForRowAtIndexPath can return null.
        m_clock.advance(1);
        m_delegate->window().layoutIfNeeded();
        ui::TableViewCell* cell = log().tableView()->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        tap(*cell);
        m_clock.advance(ui::ActionSheet::duration);
    }
};

TEST_F(LogPanelTest, CalculationsAppearInTheLogPanelAndSurviveARestart) {
    launch();
    ASSERT_NE(screen().logController(), nullptr);
    EXPECT_EQ(log().tableView()->superview(), outlets().vLog);
    pressKeys({"1", "+", "2", "="});
    pressKeys({"4", "×", "5", "="});
    ASSERT_EQ(log().data().size(), 2u);
    EXPECT_EQ(log().data().back()->result(), QStringLiteral("= 20"));
    EXPECT_EQ(log().tableView()->numberOfRowsInSection(0), 2);

    launch(); // quitting resigns active, which saves
    EXPECT_EQ(expressions().size(), 2u);
}

TEST_F(LogPanelTest, TheLastTimedSaveOutlivesAKill) {
    launch();
    pressKeys({"7", "×", "6", "="});
    m_clock.advance(LogTableViewController::autoSaveInterval);
    // Blocks until no detached thread is running, so the timed save has finished writing before
    // the next press.
    ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
    pressKeys({"1", "="}); // after the save: lost with the process
    // Killed: no resign-active, nothing more is written.
    ui::Application::shared().setDelegate(nullptr);
    m_delegate.reset();
    launch();
    // Only the entry saved by the timer survives the relaunch.
    ASSERT_EQ(log().data().size(), 1u);
    EXPECT_EQ(log().data().front()->result(), QStringLiteral("= 42"));
}

TEST_F(LogPanelTest, ARowsSheetFeedsTheCalculator) {
    launch();
    pressKeys({"1", "+", "2", "=", "AC"});
    tapRow(0);
    ui::ActionSheet* sheet = log().logEntryActionSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isShown());
    // The snapshot is written only when the variable names a directory.
    if (const QString dir = qEnvironmentVariable("CALC_SNAPSHOT_DIR"); !dir.isEmpty())
        ui::OffscreenRenderer::render(m_delegate->window(), 2)
            .save(dir + QStringLiteral("/log_panel.png"));
    tap(*sheet->buttonAtIndex(1)); // "Use Result"
    m_clock.advance(ui::ActionSheet::duration);
    EXPECT_EQ(display(), QStringLiteral("3"));
    // Using the result also leaves no row selected.
    EXPECT_FALSE(log().tableView()->indexPathForSelectedRow());
}

} // namespace
