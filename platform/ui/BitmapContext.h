#pragma once

#include "Image.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <memory>
#include <optional>

namespace ui {

class View;

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class Opacity { Transparent, Opaque };

// An off-screen picture to draw into, sized in points at a scale (0 = the screen's),
// premultiplied ARGB. A zero or invalid size gives a context that draws nothing and
// yields no image.
class BitmapContext {
public:
    BitmapContext(const QSizeF& size, Opacity opacity, double scale);
    ~BitmapContext();
    BitmapContext(const BitmapContext&) = delete;
    BitmapContext& operator=(const BitmapContext&) = delete;

    [[nodiscard]] bool isValid() const { return m_painter != nullptr; }
    void drawImageInRect(const Image& image, const QRectF& rect);
    // Moves the origin for what is drawn next.
    void translate(double dx, double dy);
    // Draws a view's tree in its own bounds coordinates at the current origin.
    void renderView(const View& view);

    // Path stroking with the current pen.
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setLineWidth(double width);
    void setStrokeColor(const QColor& color);
    void setShouldAntialias(bool antialias);
    void beginPath() { m_path = QPainterPath(); }
    void moveToPoint(const QPointF& point) { m_path.moveTo(point); }
    void addLineToPoint(const QPointF& point) { m_path.lineTo(point); }
    void addQuadCurveToPoint(const QPointF& control, const QPointF& end) {
        m_path.quadTo(control, end);
    }
    // Strokes the path collected so far and starts a new one.
    void strokePath();

    [[nodiscard]] std::optional<Image> image() const;

private:
    void strokeDots();

    QImage m_bitmap;
    double m_scale;
    std::unique_ptr<QPainter> m_painter;
    QPen m_pen;
    QPainterPath m_path;
};

} // namespace ui
