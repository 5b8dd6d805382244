/*
 * A bar drawn as a track fill with the progress fill over its left part; each setter stores its
 * value and asks for a redraw.
 */
#include "ProgressView.h"

#include <QPainter>

#include <cmath>

namespace ui {

ProgressView::ProgressView() {
    setOpaque(false);
}

ProgressView::ProgressView(const QRectF& frame) : View(frame) {
    setOpaque(false);
}

void ProgressView::setProgress(double progress) {
    // NaN or infinity is ignored and the last value is kept.
    if (!std::isfinite(progress))
        return;
    // Out-of-range values are clamped, for example 1.5 becomes 1, and a redraw is requested only
    // when the value changes.
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress != m_progress) {
        m_progress = progress;
        setNeedsDisplay();
    }
}

void ProgressView::setProgressTintColor(const QColor& color) {
    m_progressTint = color;
    setNeedsDisplay();
}

void ProgressView::setTrackTintColor(const QColor& color) {
    m_trackTint = color;
    setNeedsDisplay();
}

void ProgressView::draw(QPainter& painter) const {
    const QRectF b = bounds();
    painter.fillRect(b, m_trackTint);
    // The filled width is width times progress, so a 200-wide bar at 0.25 fills 50.
    painter.fillRect(QRectF(b.topLeft(), QSizeF(b.width() * m_progress, b.height())),
                     m_progressTint);
}

} // namespace ui
