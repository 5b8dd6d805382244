#pragma once

#include <QPointF>

namespace ui {
class View;
}

// Moves the view's anchor point (unit coordinates of its bounds) and shifts its
// layer position to match, so the view stays where it is on screen.
void moveAnchorPoint(ui::View& view, const QPointF& anchorPoint);
