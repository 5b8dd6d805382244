/*
 * Draws a wheel of twelve fading spokes whose brightest spoke advances with the main run loop's
 * clock. It also keeps a process-wide count of spinning indicators, which startAnimating,
 * stopAnimating and the destructor keep in step so that anyAnimating can tell the backend to keep
 * drawing.
 */
#include "ActivityIndicator.h"

#include "RunLoop.h"

#include <QPainter>

#include <cmath>

namespace ui {
namespace {
// Number of indicators with m_animating set. Each indicator adds at most one, because start and
// stop return early when already in that state.
int s_spinning = 0;
}

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style)
    : m_style(style),
      m_color(style == ActivityIndicatorStyle::Gray ? QColor(Qt::gray) : QColor(Qt::white)) {
    setOpaque(false);
    setUserInteractionEnabled(false);
    // Sized to its style and hidden until started, matching hidesWhenStopped, which starts true.
    sizeToFit();
    setHidden(true);
}

ActivityIndicator::~ActivityIndicator() {
    if (m_animating)
        --s_spinning;
}

void ActivityIndicator::startAnimating() {
    if (m_animating)
        return;
    m_animating = true;
    ++s_spinning;
    setHidden(false);
}

void ActivityIndicator::stopAnimating() {
    if (!m_animating)
        return;
    m_animating = false;
    --s_spinning;
    if (m_hidesWhenStopped)
        setHidden(true);
    setNeedsDisplay();
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    setHidden(hides && !m_animating);
}

void ActivityIndicator::setColor(const QColor& color) {
    m_color = color;
    setNeedsDisplay();
}

bool ActivityIndicator::anyAnimating() {
    return s_spinning > 0;
}

QSizeF ActivityIndicator::sizeThatFits(const QSizeF&) const {
    return m_style == ActivityIndicatorStyle::WhiteLarge ? QSizeF(37, 37) : QSizeF(20, 20);
}

void ActivityIndicator::draw(QPainter& painter) const {
    constexpr int spokes = 12;
    const QRectF b = bounds();
    const double radius = std::min(b.width(), b.height()) / 2;
    // One step of the wheel per twelfth of a second.
    const int lead =
        m_animating ? static_cast<int>(std::floor(RunLoop::main().now() * spokes)) % spokes : 0;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(b.center());
    // Spoke alpha runs from 0.25 to 1 by distance from lead. At 2.5 seconds, lead is floor(30) %
    // 12 = 6, so spoke 6 is at 0.25 and spoke 5 is at 0.25 + 0.75 × 11/11 = 1.
    for (int i = 0; i < spokes; ++i) {
        QColor color = m_color;
        color.setAlphaF(
            static_cast<float>(0.25 + 0.75 * ((i - lead + spokes) % spokes) / double(spokes - 1)));
        painter.setPen(QPen(color, radius * 0.22, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.5), QPointF(0, -radius * 0.9));
        painter.rotate(360.0 / spokes);
    }
}

} // namespace ui
