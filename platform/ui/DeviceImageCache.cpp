#include "DeviceImageCache.h"

#include <QPainter>

#include <cmath>
#include <optional>

namespace ui {
namespace {

// Whether drawing the picture needs no scaling: it lands pixel for pixel.
bool landsPixelForPixel(const QRectF& placed, const QImage& image) {
    return placed.topLeft() == placed.topLeft().toPoint() && placed.size() == QSizeF(image.size());
}

// Whether the painter turns pictures by a quarter or three quarters (a landscape window
// drawing a portrait background).
bool quarterTurned(const QTransform& transform) {
    return transform.m11() == 0 && transform.m22() == 0;
}

// Whether the painter only scales, moves or turns by quarters: pictures land on the
// pixel grid the same way wherever they are, up to whole pixels.
bool keepsTheGrid(const QTransform& transform) {
    return transform.type() <= QTransform::TxScale ||
           (transform.type() == QTransform::TxRotate && quarterTurned(transform));
}

// An enlarged picture cut by a clip samples its pixels a little differently from where
// the clip starts, so a copy made without the clip would not match it to the last bit.
bool enlarged(const QRectF& placed, const QImage& image, const QTransform& transform) {
    const QSize size = quarterTurned(transform) ? image.size().transposed() : image.size();
    return placed.width() > size.width() || placed.height() > size.height();
}

// Where the painter can draw, in the window's pixels.
QRectF drawableArea(const QPainter& painter, const QTransform& transform) {
    const QRectF window(0, 0, painter.device()->width(), painter.device()->height());
    if (!painter.hasClipping())
        return window;
    return transform.mapRect(painter.clipBoundingRect()).intersected(window);
}

// Pixels copied in the current frame, or none when no frame has begun.
thread_local std::optional<qint64> t_keptThisFrame;

} // namespace

void DeviceImageCache::beginFrame() {
    t_keptThisFrame = 0;
}

bool DeviceImageCache::mayKeep(QSize size) {
    const qint64 pixels = qint64(size.width()) * size.height();
    if (!t_keptThisFrame)
        return true;
    if (*t_keptThisFrame > 0 && *t_keptThisFrame + pixels > keptPixelsPerFrame)
        return false;
    *t_keptThisFrame += pixels;
    return true;
}

void DeviceImageCache::draw(QPainter& painter, const QRectF& target, const QImage& image) {
    const QTransform transform = painter.deviceTransform();
    const QPaintDevice* device = painter.device();
    const QRectF placed = transform.mapRect(target);
    if (image.isNull() || target.isEmpty() || !keepsTheGrid(transform) || !device ||
        device->devicePixelRatio() != 1 || landsPixelForPixel(placed, image) ||
        enlarged(placed, image, transform) ||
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
    // A picture outside the window or its clip shows nothing; none is kept for it.
    if (!placed.intersects(drawableArea(painter, transform)))
        return;
    const Key key{image.cacheKey(), placed.translated(-corner),
                  QTransform(transform.m11(), transform.m12(), transform.m21(), transform.m22(),
                             0, 0),
                  static_cast<int>(painter.renderHints())};
    const bool kept = !m_scaled.isNull() && key == m_keptKey;
    if (!kept && (!(key == m_lastKey) || !mayKeep(size))) {
        // A picture in a new place may be on the move; it is kept once it stays put.
        m_lastKey = key;
        painter.drawImage(target, image);
        return;
    }
    if (!kept)
        keep(painter, target, image, corner, size, key);
    painter.save();
    painter.resetTransform();
    painter.drawImage(corner, m_scaled);
    painter.restore();
}

void DeviceImageCache::keep(QPainter& painter, const QRectF& target, const QImage& image,
                            QPoint corner, QSize size, const Key& key) {
    // Drawn over nothing with the painter's own mapping less the whole pixels: the same
    // pixels the picture gives when drawn in place, and the copy lays them over what is
    // there as the picture would. The copy's memory is used again when the size stays
    // (fresh pages are slow to get).
    if (m_scaled.size() != size)
        m_scaled = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_scaled.fill(Qt::transparent);
    QPainter scaling(&m_scaled);
    scaling.setRenderHints(painter.renderHints());
    scaling.setTransform(painter.deviceTransform() *
                         QTransform::fromTranslate(-corner.x(), -corner.y()));
    scaling.drawImage(target, image);
    m_keptKey = key;
}

} // namespace ui
