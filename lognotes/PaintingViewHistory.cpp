/*
 * Keeps the notes' undo history and draws the picture the notes export. Each checkpoint registers
 * with the undo manager a closure that holds the state from before a change: the shared points, or
 * the text. Undoing registers the current state first and then puts the held state back, so the
 * same closure form also serves redo. erase groups a drawing and a text checkpoint under one name,
 * so one undo brings both back.
 */
#include "PaintingView.h"

#include <BitmapContext.h>
#include <ImageView.h>
#include <Localization.h>
#include <TextView.h>

void PaintingView::drawingUndoCheckpoint() {
    drawingUndoCheckpoint(Localization::localizedString(QStringLiteral("Drawing")));
}

// A nullopt name sets no action name of its own; erase names its outer group instead.
void PaintingView::drawingUndoCheckpoint(const std::optional<QString>& name) {
    m_undoManager.beginUndoGrouping();
    if (name)
        m_undoManager.setActionName(*name);
    // The points are captured as they are now, before the change that follows, so running this
    // closure returns the drawing to this state.
    m_undoManager.registerUndoWithTarget(this, [this, points = m_drawPoints->shared()]() mutable {
        undoLastDrawing(std::move(points));
    });
    m_undoManager.endUndoGrouping();
}

void PaintingView::notesUndoCheckpoint(const std::optional<QString>& name) {
    m_undoManager.beginUndoGrouping();
    if (name)
        m_undoManager.setActionName(*name);
    m_undoManager.registerUndoWithTarget(
        this, [this, text = m_tvTextNotes->text()] { undoLastNotes(text); });
    m_undoManager.endUndoGrouping();
}

void PaintingView::undoLastDrawing(NotesPointList::Points points) {
    // Registering the current points before replacing them is what lets redo bring them back.
    drawingUndoCheckpoint(std::nullopt);
    // Starting from 0 makes the thread redraw the whole restored list from its first point, not
    // only points after the last one drawn.
    m_lastPointDrawn = 0;
    m_drawPoints->replace(std::move(points));
    drawPendingPointsAsThread();
    m_drawPoints->setNeedsSave();
}

void PaintingView::undoLastNotes(const QString& text) {
    notesUndoCheckpoint(std::nullopt);
    m_tvTextNotes->setText(text);
    m_drawPoints->setNeedsSave();
}

void PaintingView::erase() {
    m_undoManager.beginUndoGrouping();
    m_undoManager.setActionName(Localization::localizedString(QStringLiteral("Erase")));
    drawingUndoCheckpoint(std::nullopt);
    notesUndoCheckpoint(std::nullopt);
    m_undoManager.endUndoGrouping();
    m_drawPoints->replace(std::vector<QPointF>());
    // Strokes kept aside during a replay go too, so the erase is not undone when that replay ends.
    m_strokesDuringLoad.clear();
    m_loadStrokesDrawn = 0;
    // Set so a start-up read that ends after this leaves the notes erased:
    // installSavedDrawingPoints returns early when this is true.
    m_drawingLoaded = true;
    m_tvTextNotes->setText(QString());
    m_lastPointDrawn = 0;
    clearPaper();
    m_drawPoints->setNeedsSave();
}

void PaintingView::undo() {
    m_undoManager.undo();
}

void PaintingView::redo() {
    m_undoManager.redo();
}

bool PaintingView::canUndo() const {
    return m_undoManager.canUndo();
}

bool PaintingView::canRedo() const {
    return m_undoManager.canRedo();
}

QString PaintingView::undoName() const {
    return m_undoManager.undoMenuItemTitle();
}

QString PaintingView::redoName() const {
    return m_undoManager.redoMenuItemTitle();
}

std::optional<ui::Image> PaintingView::getNotesAsImage() const {
    const QSizeF size = m_vDrawingImage->bounds().size();
    // Transparent context the size of the drawing view; the picture is drawn first and the text is
    // rendered over it.
    ui::BitmapContext context(size, ui::Opacity::Transparent, 0);
    if (const std::optional<ui::Image>& picture = m_vDrawingImage->image())
        context.drawImageInRect(*picture, QRectF(QPointF(0, 0), size));
    // The painter moves a view by its own content offset, so only the frame's place
    // is added here; the text comes out where it shows on screen.
    const QPointF origin = m_tvTextNotes->frame().topLeft();
    context.translate(origin.x(), origin.y());
    context.renderView(*m_tvTextNotes);
    return context.image();
}
