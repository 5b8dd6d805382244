#include "NotesRenderer.h"

#include "NotesDrawingFile.h"

#include <BitmapContext.h>

namespace {

// Points drawn between two looks at the stop flag: a few milliseconds at most.
constexpr std::uint64_t stopCheckInterval = 1024;

QPointF midpoint(const QPointF& a, const QPointF& b) {
    return (a + b) / 2.0;
}

void setPen(ui::BitmapContext& context) {
    context.setLineCap(ui::LineCap::Round);
    context.setLineJoin(ui::LineJoin::Round);
    context.setLineWidth(NotesRenderer::penWidth);
    context.setShouldAntialias(true);
    context.setStrokeColor(QColor::fromRgbF(0.3f, 0.3f, 0.3f, 1.0f));
}

} // namespace

NotesRenderer::NotesRenderer(const QSizeF& size, double scale) : m_size(size), m_scale(scale) {}

void NotesRenderer::setProgressHandler(Progress progress, bool loading) {
    m_progress = std::move(progress);
    m_loading = loading;
}

void NotesRenderer::report(std::uint64_t index, std::size_t count) const {
    if (m_progress)
        m_progress(static_cast<float>(index) / static_cast<float>(count));
}

NotesRenderer::Result NotesRenderer::render(const std::optional<ui::Image>& base,
                                            const std::vector<QPointF>& points,
                                            std::uint64_t from) const {
    ui::BitmapContext context(m_size, ui::Opacity::Transparent, m_scale);
    if (base)
        context.drawImageInRect(*base, QRectF(QPointF(0, 0), m_size));
    setPen(context);
    const std::size_t n = points.size();
    std::int64_t countdown = static_cast<std::int64_t>(n / 10);
    std::uint64_t last = from;
    std::optional<QPointF> current;
    for (std::uint64_t i = from; n >= 3 && i + 2 < n; ++i, ++last, --countdown) {
        if (m_stop && i % stopCheckInterval == 0 && m_stop->load(std::memory_order_relaxed))
            break;
        const QPointF& p0 = points[i];
        const QPointF& p1 = points[i + 1];
        const QPointF& p2 = points[i + 2];
        if (NotesDrawingFile::isStrokeBreak(p0) || NotesDrawingFile::isStrokeBreak(p1) ||
            NotesDrawingFile::isStrokeBreak(p2)) {
            context.strokePath();
            current.reset();
            report(i, n);
            continue;
        }
        if (countdown < 0 && m_loading) {
            countdown = static_cast<std::int64_t>(n / 10);
            report(i, n);
        }
        // Each curve starts where the one before ended, so it continues the same
        // subpath: with round caps and joins that draws the same line, and the stroker
        // does far less work than for one subpath per curve.
        const QPointF start = midpoint(p0, p1);
        if (!current || *current != start)
            context.moveToPoint(start);
        current = midpoint(p1, p2);
        context.addQuadCurveToPoint(p1, *current);
    }
    context.strokePath();
    return {context.image(), last};
}
