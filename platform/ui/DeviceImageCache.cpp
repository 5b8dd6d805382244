#include "DeviceImageCache.h"

#include <QPainter>

#include <cmath>

namespace ui {
namespace {

// Whether drawing the picture needs no scaling: it lands pixel for pixel.
bool landsPixelForPixel(const QRectF& placed, const QImage& image) {
    return placed.topLeft() == placed.topLeft().toPoint() && placed.size() == QSizeF(image.size());
}

// An enlarged picture cut by a clip samples its pixels a little differently from where
// the clip starts, so a copy made without the clip would not match it to the last bit.
bool enlarged(const QRectF& placed, const QImage& image) {
    return placed.width() > image.width() || placed.height() > image.height();
}

} // namespace

void DeviceImageCache::draw(QPainter& painter, const QRectF& target, const QImage& image) {
    const QTransform transform = painter.deviceTransform();
    const QPaintDevice* device = painter.device();
    const QRectF placed = transform.mapRect(target);
    if (image.isNull() || transform.type() > QTransform::TxScale || !device ||
        device->devicePixelRatio() != 1 || landsPixelForPixel(placed, image) ||
        enlarged(placed, image) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        painter.drawImage(target, image);
        return;
    }
    const QPoint corner(static_cast<int>(std::floor(placed.left())),
                        static_cast<int>(std::floor(placed.top())));
    const QSize size(static_cast<int>(std::ceil(placed.right())) - corner.x(),
                     static_cast<int>(std::ceil(placed.bottom())) - corner.y());
    if (qint64(size.width()) * size.height() > maxPixels) {
        painter.drawImage(target, image);
        return;
    }
    const Key key{image.cacheKey(), placed.translated(-corner),
                  static_cast<int>(painter.renderHints())};
    if (m_scaled.isNull() || !(key == m_key)) {
        // Drawn over nothing with the painter's own mapping less the whole pixels: the same
        // pixels the picture gives when drawn in place, and the copy lays them over what
        // is there as the picture would.
        m_scaled = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_scaled.fill(Qt::transparent);
        QPainter scaling(&m_scaled);
        scaling.setRenderHints(painter.renderHints());
        scaling.setTransform(transform * QTransform::fromTranslate(-corner.x(), -corner.y()));
        scaling.drawImage(target, image);
        m_key = key;
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(corner, m_scaled);
    painter.restore();
}

} // namespace ui
