/*
 * Geometry helpers in points, shared by the leather images.
 */
#include "Organiser.h"

#include <cmath>

qreal Organiser::pocketEdge(qreal x) {
    // A parabola from 10 at both sides to 26 at the centre, x 370.
    const qreal u = (x - Width / 2) / (Width / 2);
    return 10.0 + 16.0 * (1.0 - u * u);
}

qreal Organiser::roundedRectDistance(qreal x, qreal y, const QRectF& rect, qreal radius) {
    const qreal dx = std::abs(x - rect.center().x()) - (rect.width() / 2 - radius);
    const qreal dy = std::abs(y - rect.center().y()) - (rect.height() / 2 - radius);
    const qreal ox = std::max(dx, 0.0);
    const qreal oy = std::max(dy, 0.0);
    const qreal outside = std::sqrt(ox * ox + oy * oy); // not hypot: called for every leather pixel
    const qreal inside = std::min(std::max(dx, dy), 0.0);
    // Positive outside, zero on the rounded border.
    return outside + inside - radius;
}
