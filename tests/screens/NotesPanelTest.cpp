/*
 * Checks drawing on the notes panel, which is opened in landscape by a stored setting written
 * before each launch. drawStroke turns points in the painting view's coordinates into window
 * touches. The tests then read the recorded points back from the view in three situations: at
 * once, after a quit and relaunch, and after the delegate is dropped without a quit following a
 * timed save. Before any points are read, waitForNotes runs the main loop until no detached thread
 * is running and then runs what those threads posted.
 */
#include "ScreenFixture.h"

#include <DetachedThread.h>
#include <ImageView.h>
#include <PaintingView.h>
#include <RunLoop.h>
#include <TextView.h>

namespace {

// In landscape with the notes panel open, where the drawing can be reached.
class NotesPanelTest : public LandscapeScreenFixture {
protected:
    void SetUp() override {
        LandscapeScreenFixture::SetUp();
        // Written after the fixture's own setup and before any launch, so each launch reads the
        // notes tab as open.
        SettingsManager::setSettingWithBool(NotesTabLocationKey, true);
    }

    static void waitForNotes() {
        // A false result from runUntil fails the test here, and the pending run then delivers work
        // the finished threads queued for the main loop.
        ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
        RunLoop::main().runPending();
    }

    // A stroke with the mouse through the window, in the notes' coordinates.
    void drawStroke(const std::vector<QPointF>& points) {
        PaintingView& notes = *outlets().vNotesPainting;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Touches go to the window, so each point is converted out of the painting view's
            // coordinates first.
            const QPointF at = notes.convertPointToView(points[i], nullptr);
            // The first point begins the touch and every later point moves it; the caller must
            // pass at least one point, since the end touch uses the last one.
            m_delegate->window().sendTouch(i == 0 ? ui::TouchPhase::Began : ui::TouchPhase::Moved,
                                           at, m_clock.now());
        }
        m_delegate->window().sendTouch(
            ui::TouchPhase::Ended, notes.convertPointToView(points.back(), nullptr), m_clock.now());
        // Advancing by zero runs whatever is due at the current time without moving the clock,
        // before the test inspects the result.
        m_clock.advance(0);
    }

    [[nodiscard]] std::vector<QPointF> notesPoints() const {
        return outlets().vNotesPainting->drawPoints();
    }
};

TEST_F(NotesPanelTest, TheMouseDrawsOnTheOpenNotes) {
    launch();
    waitForNotes();
    ASSERT_NE(outlets().vNotesPainting, nullptr);
    EXPECT_GE(outlets().vNotes->frame().left(), 0) << "the panel is open";
    // The text notes keep this exact frame inside the painting view in landscape.
    EXPECT_EQ(outlets().vNotesPainting->textNotes().frame(), QRectF(29, 7, 227, 562));

    drawStroke({{100, 100}, {140, 120}, {180, 110}});
    // The painting view records more points than the three touches sent; this is the count
    // expected for this stroke.
    EXPECT_EQ(notesPoints().size(), 3u + 2u + 3u);
    EXPECT_TRUE(outlets().vNotesPainting->canUndo());
    pressKeys({"7"});
    EXPECT_EQ(display(), QStringLiteral("7")) << "the keys still take their taps";
}

TEST_F(NotesPanelTest, TheDrawingIsThereAfterARestart) {
    launch();
    waitForNotes();
    drawStroke({{100, 100}, {140, 120}});
    const std::vector<QPointF> drawn = notesPoints();
    ASSERT_FALSE(drawn.empty());
    // A normal quit must write the drawing, because the relaunch starts with a fresh view that
    // reads it back.
    quit();
    launch();
    waitForNotes();
    EXPECT_EQ(notesPoints(), drawn);
}

TEST_F(NotesPanelTest, AKillAfterTheTimedSaveKeepsTheDrawing) {
    launch();
    waitForNotes();
    drawStroke({{100, 100}, {140, 120}});
    const std::vector<QPointF> drawn = notesPoints();
    ASSERT_FALSE(drawn.empty());
    // Moving the clock by exactly the auto-save interval fires the timed save; the wait lets its
    // write finish before the next stroke.
    m_clock.advance(PaintingView::autoSaveInterval);
    waitForNotes();
    drawStroke({{110, 200}, {150, 220}}); // not saved yet when the process dies
    // Killed: nothing more is written.
    ui::Application::shared().setDelegate(nullptr);
    m_delegate.reset();
    launch();
    waitForNotes();
    EXPECT_EQ(notesPoints(), drawn);
}

} // namespace
