/*
 * Popover bubble placement and drawing. place is a pure calculation: it picks an arrow direction,
 * shrinks the content to fit, and returns the bubble's frame and the arrow's offset. setPlacement
 * applies such a result by moving the view and sizing the content container to the panel, which is
 * the bounds minus the arrow strip. draw fills the union of the rounded panel and the arrow
 * triangle over a layered shadow.
 */
#include "PopoverFrameView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace ui {
namespace {

// The number of widened strokes that build up the shadow.
constexpr int shadowSteps = 8;

// std::clamp requires low <= high; when the range is inverted, as when the area is narrower than
// the bubble, this returns low. For example low 10, high 5 gives 10.
double clampInto(double value, double low, double high) {
    return high < low ? low : std::clamp(value, low, high);
}

// Room for a bubble on each side of the target, content size aside.
double room(PopoverArrowDirection d, const QRectF& target, const QRectF& area) {
    // Subtracts margin plus arrow (10 + 13 = 23). Up means the bubble sits below the target, so
    // with an area bottom of 800 and a target bottom of 300, the room is 800 - 300 - 23 = 477.
    const double m = PopoverFrameView::screenMargin + PopoverFrameView::arrowHeight;
    switch (d) {
    case PopoverArrowDirection::Up:
        return area.bottom() - target.bottom() - m;
    case PopoverArrowDirection::Down:
        return target.top() - area.top() - m;
    case PopoverArrowDirection::Left:
        return area.right() - target.right() - m;
    case PopoverArrowDirection::Right:
        return target.left() - area.left() - m;
    default:
        return 0;
    }
}

bool vertical(PopoverArrowDirection d) {
    return d == PopoverArrowDirection::Up || d == PopoverArrowDirection::Down;
}

} // namespace

PopoverFrameView::PopoverFrameView(const QColor& panelColor) : m_panelColor(panelColor) {
    setOpaque(false);
    auto container = std::make_unique<View>();
    container->setClipsToBounds(true);
    container->setCornerRadius(cornerRadius);
    m_container = addSubview(std::move(container));
}

PopoverFrameView::Placement PopoverFrameView::place(const QRectF& target, const QSizeF& contentSize,
                                                    PopoverArrowDirection permitted,
                                                    const QRectF& area) {
    constexpr std::array order{PopoverArrowDirection::Up, PopoverArrowDirection::Down,
                               PopoverArrowDirection::Left, PopoverArrowDirection::Right};
    // An empty mask would permit nothing, so it is treated as every direction.
    if (permitted == PopoverArrowDirection::Unknown)
        permitted = PopoverArrowDirection::Any;
    PopoverArrowDirection chosen = PopoverArrowDirection::Unknown;
    for (PopoverArrowDirection d : order) {
        if (!permits(permitted, d))
            continue;
        const double needed = vertical(d) ? contentSize.height() : contentSize.width();
        // The first direction that fits wins; until then the direction with the most room is kept.
        // Example with content 320 x 480: up has 300 of room and does not fit, so it is kept; down
        // has 200 and up stays; left has 500 >= 320, so left is chosen.
        if (room(d, target, area) >= needed) {
            chosen = d;
            break;
        }
        if (chosen == PopoverArrowDirection::Unknown ||
            room(d, target, area) > room(chosen, target, area))
            chosen = d;
    }
    const double m = screenMargin;
    // The content is first kept within the area less a margin on each side, then along the arrow's
    // axis within the chosen room, where negative room counts as 0. expandedTo stops negative
    // sides when the area is smaller than two margins.
    QSizeF size = contentSize.boundedTo(QSizeF(area.width() - 2 * m, area.height() - 2 * m));
    if (vertical(chosen))
        size.setHeight(std::clamp(size.height(), 0.0, std::max(0.0, room(chosen, target, area))));
    else
        size.setWidth(std::clamp(size.width(), 0.0, std::max(0.0, room(chosen, target, area))));
    size = size.expandedTo(QSizeF(0, 0));

    Placement p;
    p.direction = chosen;
    p.contentSize = size;
    const QPointF c = target.center();
    if (vertical(chosen)) {
        // The bubble is centred on the target across the arrow's axis and kept inside the margins.
        const double x =
            clampInto(c.x() - size.width() / 2, area.left() + m, area.right() - m - size.width());
        // Pointing up, the bubble starts at the target's bottom edge with the arrow strip on top;
        // pointing down, the bubble ends arrowHeight above the target's top edge.
        const double y = chosen == PopoverArrowDirection::Up
                             ? target.bottom()
                             : target.top() - size.height() - arrowHeight;
        p.frame = QRectF(x, y, size.width(), size.height() + arrowHeight);
        // The offset is measured from the frame's left edge and kept at least 10 + 13 = 23 from
        // each end, so the arrow clears the rounded corners. A target centre 5 to the right of x
        // gives 23.
        p.arrowPosition = clampInto(c.x() - x, cornerRadius + arrowBase / 2,
                                    size.width() - cornerRadius - arrowBase / 2);
    } else {
        const double y =
            clampInto(c.y() - size.height() / 2, area.top() + m, area.bottom() - m - size.height());
        const double x = chosen == PopoverArrowDirection::Left
                             ? target.right()
                             : target.left() - size.width() - arrowHeight;
        p.frame = QRectF(x, y, size.width() + arrowHeight, size.height());
        p.arrowPosition = clampInto(c.y() - y, cornerRadius + arrowBase / 2,
                                    size.height() - cornerRadius - arrowBase / 2);
    }
    return p;
}

// The frame is set first, because panelRect reads the new bounds.
void PopoverFrameView::setPlacement(const Placement& placement) {
    m_placement = placement;
    setFrame(placement.frame);
    m_container->setFrame(panelRect());
    setNeedsDisplay();
}

// The panel is the bounds with the arrowHeight strip removed on the arrow's side.
QRectF PopoverFrameView::panelRect() const {
    const QRectF b(QPointF(0, 0), bounds().size());
    switch (m_placement.direction) {
    case PopoverArrowDirection::Up:
        return b.adjusted(0, arrowHeight, 0, 0);
    case PopoverArrowDirection::Down:
        return b.adjusted(0, 0, 0, -arrowHeight);
    case PopoverArrowDirection::Left:
        return b.adjusted(arrowHeight, 0, 0, 0);
    case PopoverArrowDirection::Right:
        return b.adjusted(0, 0, -arrowHeight, 0);
    default:
        return b;
    }
}

void PopoverFrameView::draw(QPainter& painter) const {
    const QRectF panel = panelRect();
    QPainterPath path;
    path.addRoundedRect(panel, cornerRadius, cornerRadius);
    const double a = m_placement.arrowPosition;
    const double h = arrowBase / 2;
    QPolygonF arrow;
    switch (m_placement.direction) {
    // The triangle's base reaches 1 point into the panel so that the united path has no seam; its
    // tip lies on the frame's edge.
    case PopoverArrowDirection::Up:
        arrow << QPointF(a - h, panel.top() + 1) << QPointF(a, 0)
              << QPointF(a + h, panel.top() + 1);
        break;
    case PopoverArrowDirection::Down:
        arrow << QPointF(a - h, panel.bottom() - 1) << QPointF(a, bounds().height())
              << QPointF(a + h, panel.bottom() - 1);
        break;
    case PopoverArrowDirection::Left:
        arrow << QPointF(panel.left() + 1, a - h) << QPointF(0, a)
              << QPointF(panel.left() + 1, a + h);
        break;
    case PopoverArrowDirection::Right:
        arrow << QPointF(panel.right() - 1, a - h) << QPointF(bounds().width(), a)
              << QPointF(panel.right() - 1, a + h);
        break;
    default:
        break;
    }
    QPainterPath arrowPath;
    arrowPath.addPolygon(arrow);
    path = path.united(arrowPath);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A soft shadow: the outline widened step by step, each step faint.
    painter.save();
    // The shadow is offset 3 points down and stroked from the widest pen to the narrowest, each at
    // alpha 9, so the overlapping strokes grow darker near the outline. restore drops the offset
    // before the panel is drawn.
    painter.translate(0, 3);
    for (int i = shadowSteps; i >= 1; --i) {
        painter.setPen(
            QPen(QColor(0, 0, 0, 9), 2.0 * i, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    painter.restore();
    // A faint hairline border, with the fill drawn over the shadow.
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(m_panelColor);
    painter.drawPath(path);
}

} // namespace ui
