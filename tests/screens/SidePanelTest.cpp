/*
 * Checks the tablet's notes and log panels in landscape. Dragging or tapping a panel's tab moves
 * it between closed at x = −138 and open at x = 138, and the open state is stored as a bool
 * setting per panel. A relaunch puts the panels back where the settings say, and portrait shows
 * both closed while the stored values stay true.
 */
#include "ScreenFixture.h"

#include <ViewTab.h>

namespace {

// The screen in one orientation; the orientation is put back afterwards.
class SidePanelTest : public LandscapeScreenFixture {
protected:
    // The mouse takes the tab at its centre and drags it by `dx` in 40-point steps,
    // 0.1 s apart (a slow drag), then lets go; the move that follows runs to its end.
    void dragTab(ViewTab& tab, double dx) {
        ui::Window& window = m_delegate->window();
        QPointF point = tab.convertPointToView(tab.bounds().center(), nullptr);
        window.sendTouch(ui::TouchPhase::Began, point, m_clock.now());
        // The number of moves is |dx| / 40, truncated. For dx = 200 that is five moves of 40
        // points. For |dx| < 40 it is zero moves, so only Began and Ended are sent at the same
        // point.
        const int steps = static_cast<int>(std::abs(dx) / 40);
        for (int i = 0; i < steps; ++i) {
            m_clock.advance(0.1);
            // Adding dx / steps each time puts the last move exactly dx from the start, even when
            // |dx| is not a multiple of 40.
            point.rx() += dx / steps;
            window.sendTouch(ui::TouchPhase::Moved, point, m_clock.now());
        }
        window.sendTouch(ui::TouchPhase::Ended, point, m_clock.now());
        m_clock.advance(1.5);
    }

    void tapTab(ViewTab& tab) {
        tap(tab);
        m_clock.advance(1.5);
    }

    // In these tests a stored true goes with an open panel and false with a closed one.
    [[nodiscard]] static bool stored(const SettingKey& key) {
        return SettingsManager::getBoolForSetting(key);
    }
};

} // namespace

TEST_F(SidePanelTest, PanelsTheUserMovedAreWhereTheyWereLeftAfterARestart) {
    launch();
    ASSERT_NE(outlets().vNotesTab, nullptr);
    EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), -138);
    EXPECT_DOUBLE_EQ(outlets().vLog->center().x(), -138);

    dragTab(*outlets().vNotesTab, 200);
    EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), 138);
    EXPECT_TRUE(stored(NotesTabLocationKey));
    EXPECT_FALSE(stored(LogTabLocationKey));

    tapTab(*outlets().vLogTab);
    EXPECT_DOUBLE_EQ(outlets().vLog->center().x(), 138);
    EXPECT_TRUE(stored(LogTabLocationKey));
    dragTab(*outlets().vLogTab, -200);
    EXPECT_DOUBLE_EQ(outlets().vLog->center().x(), -138);
    EXPECT_FALSE(stored(LogTabLocationKey));

    // A relaunch over the same settings file. The 0.1 s lets the restored layout settle before
    // positions are read.
    launch();
    m_clock.advance(0.1);
    EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), 138);
    EXPECT_DOUBLE_EQ(outlets().vLog->center().x(), -138);
    EXPECT_EQ(outlets().vNotesTab->center(),
              outlets().vNotes->center() + outlets().vNotesTab->viewTabOffset());
    EXPECT_TRUE(outlets().vNotesTab->isUserInteractionEnabled());
}

TEST_F(SidePanelTest, PortraitClosesBothPanelsWithoutForgettingWhereTheyWere) {
    SettingsManager::setSettingWithBool(NotesTabLocationKey, true);
    SettingsManager::setSettingWithBool(LogTabLocationKey, true);
    // The orientation is set before launch, so the app starts in portrait with both panels stored
    // open.
    orient(ui::InterfaceOrientation::Portrait);
    launch();
    m_clock.advance(0.1);
    EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), -138);
    EXPECT_DOUBLE_EQ(outlets().vLog->center().x(), -138);
    EXPECT_TRUE(stored(NotesTabLocationKey));
    EXPECT_TRUE(stored(LogTabLocationKey));

    orient(ui::InterfaceOrientation::LandscapeRight);
    // After the orientation changes, the screen is told to resync with the settings, and both
    // panels reopen from the stored values.
    screen().syncUIWithSettings();
    m_clock.advance(0.1);
    EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), 138);
    EXPECT_DOUBLE_EQ(outlets().vLog->center().x(), 138);
}
