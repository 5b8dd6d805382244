#include "DeviceImageCache.h"

#include <SerialQueue.h>

#include <cmath>
#include <utility>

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

// How many views on the move enclose what is drawn now.
thread_local int t_moving = 0;

// Whether a clip cuts off the left of a picture: its rows then start where the clip does.
// A row starts at the first pixel whose centre the picture (or the clip) covers.
bool cutOnTheLeft(const QRectF& drawable, const QRectF& placed) {
    return std::floor(drawable.left() + 0.5) > std::ceil(placed.left() - 0.5);
}

// One thread makes the copies of all pictures, in the order they are asked for.
SerialQueue& copier() {
    static SerialQueue queue(QStringLiteral("DeviceImageCache"));
    return queue;
}

} // namespace

DeviceImageCache::OnTheMove::OnTheMove() {
    ++t_moving;
}

DeviceImageCache::OnTheMove::~OnTheMove() {
    --t_moving;
}

void DeviceImageCache::finishCopies() {
    copier().sync([] {});
}

void DeviceImageCache::draw(QPainter& painter, const QRectF& target, const QImage& image) {
    const QTransform transform = painter.deviceTransform();
    const QPaintDevice* device = painter.device();
    m_lastPlace.reset();
    if (!device || device->devicePixelRatio() != 1 || !keepsTheGrid(transform) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        painter.drawImage(target, image);
        return;
    }
    m_lastPlace = Place{transform, target, painter.renderHints()};
    const std::optional<Order> drawn = orderFor(*m_lastPlace, image);
    if (!drawn) {
        painter.drawImage(target, image);
        return;
    }
    // A picture outside the window or its clip shows nothing; none is kept for it.
    const QRectF drawable = drawableArea(painter, transform);
    if (!drawn->placed.intersects(drawable))
        return;
    if (cutOnTheLeft(drawable, drawn->placed) && t_moving == 0) {
        painter.drawImage(target, image);
        return;
    }
    const bool idle = takeMadeCopy(drawn->key);
    if (!m_scaled.isNull() && drawn->key == m_keptKey) {
        painter.save();
        painter.resetTransform();
        // Pixel for pixel smoothing changes nothing, and without it Qt blends the copy in
        // one pass rather than span by span on its worker threads.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(drawn->corner, m_scaled);
        painter.restore();
        return;
    }
    // A picture in a new place may be on the move; it is kept once it stays put. The first
    // time it is drawn it is kept at once: a view that slides in keeps its place up to whole
    // pixels (see ViewPainter), and the copy is then ready for the frames that follow.
    if (idle && (!m_lastKey || m_lastKey == drawn->key))
        order(*drawn, image);
    m_lastKey = drawn->key;
    painter.drawImage(target, image);
}

void DeviceImageCache::prepare(const QImage& image) {
    if (!m_lastPlace)
        return;
    const std::optional<Order> ahead = orderFor(*m_lastPlace, image);
    if (ahead && (m_scaled.isNull() || !(ahead->key == m_keptKey)))
        order(*ahead, image);
}

std::optional<DeviceImageCache::Order> DeviceImageCache::orderFor(const Place& place,
                                                                  const QImage& image) {
    const QTransform& transform = place.transform;
    const QRectF placed = transform.mapRect(place.target);
    if (image.isNull() || place.target.isEmpty() || landsPixelForPixel(placed, image) ||
        enlarged(placed, image, transform))
        return std::nullopt;
    const QPoint corner(static_cast<int>(std::floor(placed.left())),
                        static_cast<int>(std::floor(placed.top())));
    const QSize size(static_cast<int>(std::ceil(placed.right())) - corner.x(),
                     static_cast<int>(std::ceil(placed.bottom())) - corner.y());
    if (qint64(size.width()) * size.height() > maxPixels)
        return std::nullopt;
    const Key key{
        image.cacheKey(),
        {placed.translated(-corner),
         QTransform(transform.m11(), transform.m12(), transform.m21(), transform.m22(), 0, 0),
         static_cast<int>(place.hints)}};
    return Order{key, place, placed, corner, size};
}

bool DeviceImageCache::takeMadeCopy(const Key& key) {
    std::lock_guard lock(m_made->mutex);
    if (m_made->key == key) {
        m_scaled = std::move(m_made->scaled);
        m_keptKey = key;
        m_made->key.reset();
    } else if (m_made->key && !(m_made->key->placement == key.placement)) {
        // Made for a place the picture has left.
        m_made->scaled = QImage();
        m_made->key.reset();
    }
    return m_made->ordered == 0;
}

void DeviceImageCache::order(const Order& order, const QImage& image) {
    {
        std::lock_guard lock(m_made->mutex);
        ++m_made->ordered;
    }
    copier().async([made = m_made, order, image] {
        QImage scaled = scaledCopy(order, image);
        std::lock_guard lock(made->mutex);
        --made->ordered;
        made->key = order.key;
        made->scaled = std::move(scaled);
    });
}

QImage DeviceImageCache::scaledCopy(const Order& order, const QImage& image) {
    // Drawn over nothing with the painter's own mapping less the whole pixels: the same
    // pixels the picture gives when drawn in place, and the copy lays them over what is
    // there as the picture would.
    QImage scaled(order.size, QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    QPainter scaling(&scaled);
    scaling.setRenderHints(order.place.hints);
    scaling.setTransform(order.place.transform *
                         QTransform::fromTranslate(-order.corner.x(), -order.corner.y()));
    scaling.drawImage(order.place.target, image);
    return scaled;
}

} // namespace ui
