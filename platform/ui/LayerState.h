#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QTransform>

namespace ui {

// The animatable geometry and look of one view, kept in one place. `position` is
// where the anchor point (in unit coordinates of the bounds) lies in the superview.
struct LayerState {
    QRectF bounds;
    QPointF position;
    QPointF anchorPoint{0.5, 0.5};
    QTransform transform;
    double alpha = 1.0;
    QColor backgroundColor; // invalid = clear
};

enum class LayerProperty { Bounds, Position, Transform, Alpha, BackgroundColor };

} // namespace ui
