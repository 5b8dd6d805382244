/*
 * Drives a PaintingView through strings of steps, each a tap, erase, undo or redo, waiting for
 * threads after each, then checks the point count, the text, the undo and redo menu titles and the
 * picture. The cases show an erase clearing both drawing and text, and undoing it bringing both
 * back, while each tap stores six points. The two single tests ask for a second undo or an erase
 * while the first undo's replay has not drawn yet, and check that both steps take effect and the
 * paper ends clear.
 */
#include "NotesFixture.h"

#include <TextView.h>
#include <Utf32Text.h>

namespace {

struct HistoryCase {
    const char* steps; // S a stroke (a tap), E erase, U undo, R redo
    // Expected size of drawPoints, six for each tap left.
    std::size_t points;
    const char* text;
    // Plain "Undo" means there is nothing to undo; the test checks canUndo against this.
    const char* undoName;
    const char* redoName;
};

class NotesHistoryTest : public NotesFixture, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(NotesHistoryTest, StepsLeaveTheNotesAndTheMenuTitles) {
    ASSERT_TRUE(Utf32Text::write(PaintingView::getTextSaveFilePath(), QStringLiteral("hello")));
    openNotes();
    int taps = 0;
    for (const char* step = GetParam().steps; *step; ++step) {
        switch (*step) {
        case 'S':
            ++taps;
            // Taps go 10 points further right each time: (10, 20), then (20, 20).
            stroke({{10.0 * taps, 20}});
            break;
        case 'E':
            m_notes->erase();
            break;
        case 'U':
            m_notes->undo();
            break;
        case 'R':
            m_notes->redo();
            break;
        }
        // Waiting here lets a replay started by an undo or erase end before the next step.
        waitForThreads();
    }
    EXPECT_EQ(m_notes->drawPoints().size(), GetParam().points);
    EXPECT_EQ(m_notes->textNotes().text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(m_notes->undoName(), QString::fromUtf8(GetParam().undoName));
    EXPECT_EQ(m_notes->redoName(), QString::fromUtf8(GetParam().redoName));
    EXPECT_EQ(m_notes->canUndo(), m_notes->undoName() != QStringLiteral("Undo"));
    EXPECT_EQ(m_notes->canRedo(), m_notes->redoName() != QStringLiteral("Redo"));
    // The picture always shows the points: a replay or an erase redrew it.
    EXPECT_EQ(m_notes->lastPointDrawn(), GetParam().points ? GetParam().points - 2 : 0);
    // (10, 20) is the first tap's place, inked only while points remain.
    EXPECT_EQ(picture().pixelColor(10, 20) != paperColour, GetParam().points > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NotesHistoryTest,
    ::testing::Values(HistoryCase{"S", 6, "hello", "Undo Drawing", "Redo"},
                      HistoryCase{"SU", 0, "hello", "Undo", "Redo Drawing"},
                      HistoryCase{"SUR", 6, "hello", "Undo Drawing", "Redo"},
                      HistoryCase{"SSU", 6, "hello", "Undo Drawing", "Redo Drawing"},
                      HistoryCase{"SSUU", 0, "hello", "Undo", "Redo Drawing"},
                      HistoryCase{"SE", 0, "", "Undo Erase", "Redo"},
                      HistoryCase{"SEU", 6, "hello", "Undo Drawing", "Redo Erase"},
                      HistoryCase{"SEUR", 0, "", "Undo Erase", "Redo"},
                      HistoryCase{"SEUU", 0, "hello", "Undo", "Redo Drawing"},
                      HistoryCase{"E", 0, "", "Undo Erase", "Redo"},
                      HistoryCase{"EU", 0, "hello", "Undo", "Redo Erase"}));

using NotesUndoTest = NotesFixture;

TEST_F(NotesUndoTest, UndoDuringAReplayRunsAfterIt) {
    openNotes();
    stroke({{10, 20}});
    stroke({{30, 20}});
    m_notes->undo();
    m_notes->undo(); // asked for while the first replay has not drawn yet
    waitForThreads();
    // Both undos took effect, the second tap's and then the first's, leaving no points.
    EXPECT_TRUE(m_notes->drawPoints().empty());
    EXPECT_EQ(picture().pixelColor(10, 20), paperColour);
    EXPECT_EQ(picture().pixelColor(30, 20), paperColour);
}

TEST_F(NotesUndoTest, EraseDuringAReplayKeepsThePaperClear) {
    openNotes();
    stroke({{10, 20}});
    stroke({{30, 20}});
    m_notes->undo();
    // Asked for before the undo's replay has drawn; the paper at the first tap must still end
    // clear.
    m_notes->erase();
    waitForThreads();
    EXPECT_TRUE(m_notes->drawPoints().empty());
    EXPECT_EQ(picture().pixelColor(10, 20), paperColour);
}

} // namespace
