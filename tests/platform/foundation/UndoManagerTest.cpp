/*
 * Tests UndoManager through Notes, a small model that records each checkpoint as an undo closure.
 * The closure saves the old value and, when run, registers a checkpoint of the current value
 * before restoring. That is how an undo yields the matching redo. Steps are explicit nested
 * groups; the outermost group's action name gives the menu titles.
 */
#include "UndoManager.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// A small stand-in for the notes: a drawing and a text, each checkpointed the way
// the notes view does it (a nested group around one registered step).
class Notes {
public:
    // With grouping by event off, only the explicit begin/end pairs form undo steps.
    explicit Notes(UndoManager& undo) : m_undo(undo) { m_undo.setGroupsByEvent(false); }

    void draw(const QString& stroke) {
        drawingCheckpoint(QStringLiteral("Drawing"));
        m_drawing += stroke;
    }
    void erase() {
        m_undo.beginUndoGrouping();
        m_undo.setActionName(QStringLiteral("Erase"));
        // nullopt leaves the inner group unnamed, so the outer "Erase" name is the title.
        drawingCheckpoint(std::nullopt);
        textCheckpoint();
        m_undo.endUndoGrouping();
        m_drawing.clear();
        m_text.clear();
    }

    QString m_drawing;
    QString m_text;

private:
    void drawingCheckpoint(const std::optional<QString>& name) {
        m_undo.beginUndoGrouping();
        if (name) {
            m_undo.setActionName(*name);
        }
        // The current drawing is captured now. When undone, the closure checkpoints the drawing as
        // it is then, which becomes the redo, before restoring the saved one.
        m_undo.registerUndoWithTarget(this, [this, saved = m_drawing] {
            drawingCheckpoint(std::nullopt);
            m_drawing = saved;
        });
        m_undo.endUndoGrouping();
    }
    void textCheckpoint() {
        m_undo.beginUndoGrouping();
        m_undo.registerUndoWithTarget(this, [this, saved = m_text] {
            textCheckpoint();
            m_text = saved;
        });
        m_undo.endUndoGrouping();
    }

    UndoManager& m_undo;
};

TEST(UndoManagerTest, EraseUndoesBothStepsAtOnceAndOffersRedoErase) {
    UndoManager undo;
    Notes notes(undo);
    notes.draw("ab");
    notes.m_text = "note";
    notes.erase();
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Erase");
    EXPECT_FALSE(undo.canRedo());

    // Both closures were in the one "Erase" group, so a single undo restores drawing and text
    // together.
    undo.undo();
    EXPECT_EQ(notes.m_drawing, "ab");
    EXPECT_EQ(notes.m_text, "note");
    EXPECT_TRUE(undo.canRedo());
    EXPECT_EQ(undo.redoMenuItemTitle(), "Redo Erase");
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Drawing");

    undo.redo();
    EXPECT_EQ(notes.m_drawing, "");
    EXPECT_EQ(notes.m_text, "");
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Erase");
    EXPECT_FALSE(undo.canRedo());
}

TEST(UndoManagerTest, StepsUndoNewestFirstAndANewChangeDropsRedo) {
    UndoManager undo;
    Notes notes(undo);
    notes.draw("a");
    notes.draw("b");
    notes.draw("c");
    undo.undo();
    undo.undo();
    EXPECT_EQ(notes.m_drawing, "a");
    EXPECT_EQ(undo.redoMenuItemTitle(), "Redo Drawing");
    undo.redo();
    EXPECT_EQ(notes.m_drawing, "ab");

    // Registering a new step discards the redo step.
    notes.draw("x");
    EXPECT_FALSE(undo.canRedo());
    undo.undo();
    undo.undo();
    undo.undo();
    // Drawing was "abx", and three undos remove x, b and a. With nothing left, the title is plain
    // "Undo".
    EXPECT_EQ(notes.m_drawing, "");
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo");
}

TEST(UndoManagerTest, RemovingATargetDropsItsSteps) {
    UndoManager undo;
    Notes notes(undo);
    notes.draw("a");
    // The only registered step targeted the notes, so nothing remains to undo.
    undo.removeAllActionsWithTarget(&notes);
    EXPECT_FALSE(undo.canUndo());
}

} // namespace
