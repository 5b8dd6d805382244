#pragma once

#include <QPainterPath>
#include <QRectF>

// Geometry of the tablet's leather organiser, in points, shared by the
// leather, the pocket and the stitching so that they line up when the
// layout stacks them: all three images are placed at the organiser's origin,
// except the pocket, which sits at pocketRect().
class Organiser {
public:
    static constexpr qreal Width = 740;
    static constexpr qreal Height = 740;
    static constexpr qreal CornerRadius = 18;
    static constexpr qreal StitchInset = 11;

    [[nodiscard]] static QRectF bounds() { return {0, 0, Width, Height}; }
    [[nodiscard]] static QRectF pocketRect() { return {0, 540, Width, 200}; }
    // The pocket's curved top edge, in pocket coordinates: y at horizontal position x.
    [[nodiscard]] static qreal pocketEdge(qreal x);
    // Signed distance to a rounded rectangle: negative inside.
    [[nodiscard]] static qreal roundedRectDistance(qreal x, qreal y, const QRectF& rect,
                                                   qreal radius);
};
