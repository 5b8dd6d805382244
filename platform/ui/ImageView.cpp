#include "ImageView.h"

#include <QPainter>

namespace ui {

ImageView::ImageView(std::optional<Image> image) : m_image(std::move(image)) {
    setOpaque(false);
    if (m_image)
        setFrame(QRectF(QPointF(0, 0), m_image->size()));
}

void ImageView::setImage(std::optional<Image> image) {
    m_image = std::move(image);
    setNeedsDisplay();
}

QSizeF ImageView::sizeThatFits(const QSizeF&) const {
    return m_image ? m_image->size() : QSizeF(0, 0);
}

void ImageView::draw(QPainter& painter) const {
    if (!m_image)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_drawn.draw(painter, bounds(), m_image->qimage());
}

} // namespace ui
