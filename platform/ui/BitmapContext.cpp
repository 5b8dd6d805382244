/*
 * Offscreen drawing surface. The constructor allocates a premultiplied ARGB image sized in device
 * pixels, plus a painter scaled so that callers draw in points. Every drawing call is skipped when
 * no painter exists. Line settings live in m_pen until strokePath uses them and then clears the
 * path, and image() hands out a copy of the bitmap.
 */
#include "BitmapContext.h"

#include "Screen.h"
#include "ViewPainter.h"

#include <cmath>

namespace ui {

BitmapContext::BitmapContext(const QSizeF& size, Opacity opacity, double scale)
    : m_scale(scale > 0 ? scale : Screen::main().scale()) {
    m_pen.setCapStyle(Qt::FlatCap);
    m_pen.setJoinStyle(Qt::MiterJoin);
    m_pen.setWidthF(1.0);
    m_pen.setColor(Qt::black);
    // Pixel sizes round up: 10.3 by 5 points at scale 2 give a 21 by 10 pixel bitmap.
    const double w = std::ceil(size.width() * m_scale);
    const double h = std::ceil(size.height() * m_scale);
    // Empty, too large or NaN sizes (NaN fails every comparison) leave a null bitmap and no
    // painter, so all drawing is skipped and image() gives nothing.
    if (!(w >= 1 && h >= 1 && w < 32768 && h < 32768))
        return;
    m_bitmap =
        QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
    if (m_bitmap.isNull())
        return;
    // An opaque context starts black, any other starts transparent.
    m_bitmap.fill(opacity == Opacity::Opaque ? Qt::black : Qt::transparent);
    m_painter = std::make_unique<QPainter>(&m_bitmap);
    // Scaling here lets every later coordinate be given in points.
    m_painter->scale(m_scale, m_scale);
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

BitmapContext::~BitmapContext() = default;

void BitmapContext::drawImageInRect(const Image& image, const QRectF& rect) {
    if (m_painter)
        m_painter->drawImage(rect, image.qimage());
}

void BitmapContext::translate(double dx, double dy) {
    if (m_painter)
        m_painter->translate(dx, dy);
}

void BitmapContext::renderView(const View& view) {
    if (m_painter)
        ViewPainter::paint(*m_painter, view);
}

void BitmapContext::setLineCap(LineCap cap) {
    m_pen.setCapStyle(cap == LineCap::Round    ? Qt::RoundCap
                      : cap == LineCap::Square ? Qt::SquareCap
                                               : Qt::FlatCap);
}

void BitmapContext::setLineJoin(LineJoin join) {
    m_pen.setJoinStyle(join == LineJoin::Round   ? Qt::RoundJoin
                       : join == LineJoin::Bevel ? Qt::BevelJoin
                                                 : Qt::MiterJoin);
}

void BitmapContext::setLineWidth(double width) {
    // Negative, NaN or infinite widths are ignored and the previous width stays.
    if (std::isfinite(width) && width >= 0)
        m_pen.setWidthF(width);
}

void BitmapContext::setStrokeColor(const QColor& color) {
    m_pen.setColor(color);
}

void BitmapContext::setShouldAntialias(bool antialias) {
    if (m_painter)
        m_painter->setRenderHint(QPainter::Antialiasing, antialias);
}

void BitmapContext::strokePath() {
    if (m_painter && m_path.elementCount() > 0) {
        m_painter->strokePath(m_path, m_pen);
        strokeDots();
    }
    // The path is cleared even when nothing was stroked, so each stroke starts from an empty path.
    m_path = QPainterPath();
}

void BitmapContext::strokeDots() {
    // A subpath of no length (a tap) shows as its cap, as on the platform; the stroker
    // here draws nothing for it.
    if (m_pen.capStyle() == Qt::FlatCap)
        return;
    // Each dot's diameter equals the line width, matching the cap it stands for.
    const double radius = m_pen.widthF() / 2;
    const auto dot = [&](const QPointF& at) {
        const QRectF box(at - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        QPainterPath shape;
        if (m_pen.capStyle() == Qt::RoundCap)
            shape.addEllipse(box);
        else
            shape.addRect(box);
        m_painter->fillPath(shape, m_pen.color());
    };
    std::optional<QPointF> start;
    bool moved = false;
    // A subpath is a dot when no element after its moveTo leaves the start point: moveTo(5,5),
    // lineTo(5,5) draws a dot at (5,5); moveTo(5,5), lineTo(6,5) draws none.
    for (int i = 0; i < m_path.elementCount(); ++i) {
        const QPainterPath::Element e = m_path.elementAt(i);
        if (e.isMoveTo()) {
            if (start && !moved)
                dot(*start);
            start = QPointF(e);
            moved = false;
        } else if (start && QPointF(e) != *start) {
            moved = true;
        }
    }
    // The last subpath has no following moveTo to close it, so it is checked here.
    if (start && !moved)
        dot(*start);
}

std::optional<Image> BitmapContext::image() const {
    if (m_bitmap.isNull())
        return std::nullopt;
    // A deep copy, so later drawing into this context does not change an image already returned.
    return Image(m_bitmap.copy(), m_scale);
}

} // namespace ui
