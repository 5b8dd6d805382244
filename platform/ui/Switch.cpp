/*
 * Draws a fixed 51 by 31 switch and flips it on a tap inside, sending a value-changed action;
 * state and tint changes ask for a redraw.
 */
#include "Switch.h"

#include <QPainter>

namespace ui {

Switch::Switch() : Control(QRectF(0, 0, 51, 31)) {}

// Only the frame's origin is kept; the size is always 51 by 31.
Switch::Switch(const QRectF& frame) : Control(QRectF(frame.topLeft(), QSizeF(51, 31))) {}

void Switch::setOn(bool on, bool /*animated*/) {
    // Setting the same value asks for no redraw.
    if (on != m_on) {
        m_on = on;
        setNeedsDisplay();
    }
}

void Switch::setOnTintColor(const QColor& color) {
    m_onTint = color;
    setNeedsDisplay();
}

void Switch::touchUpInside() {
    setOn(!m_on, true);
    sendActionsForControlEvent(ControlEvent::ValueChanged);
}

void Switch::draw(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF track = QRectF(QPointF(0, 0), QSizeF(51, 31)).translated(bounds().topLeft());
    const double radius = track.height() / 2;
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1.5));
    painter.setBrush(m_on ? m_onTint : QColor(Qt::white));
    // Insetting by half the 1.5-point pen keeps the stroke inside the track.
    painter.drawRoundedRect(track.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    const double knob = track.height() - 3;
    // The 28-point knob sits 1.5 points in from the right edge when on, the left when off.
    const double x = m_on ? track.right() - 1.5 - knob : track.left() + 1.5;
    painter.setPen(QPen(QColor(0, 0, 0, 50), 0.5));
    painter.setBrush(isHighlighted() ? QColor(235, 235, 235) : QColor(Qt::white));
    painter.drawEllipse(QRectF(x, track.top() + 1.5, knob, knob));
    // A disabled switch is washed with translucent white.
    if (!isEnabled())
        painter.fillRect(track, QColor(255, 255, 255, 120));
}

} // namespace ui
