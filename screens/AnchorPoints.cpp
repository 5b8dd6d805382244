/*
 * Maps the old and new anchor points through the view's transform and shifts the centre by the
 * difference, so the view stays put on screen.
 */
#include "AnchorPoints.h"

#include "View.h"

void moveAnchorPoint(ui::View& view, const QPointF& anchorPoint) {
    const QSizeF size = view.bounds().size();
    const QPointF oldAnchor = view.anchorPoint();
    const QTransform& transform = view.transform();
    const QPointF newPoint =
        transform.map(QPointF(size.width() * anchorPoint.x(), size.height() * anchorPoint.y()));
    const QPointF oldPoint =
        transform.map(QPointF(size.width() * oldAnchor.x(), size.height() * oldAnchor.y()));
    // With a 100x50 view, identity transform, moving the anchor from (0.5, 0.5) to (0, 0) moves
    // the centre by (-50, -25).
    view.setCenter(newPoint + (view.center() - oldPoint));
    view.setAnchorPoint(anchorPoint);
}
