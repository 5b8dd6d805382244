/*
 * Lays out text into wrapped lines once and keeps the result for measuring and drawing. The
 * constructor splits the text at newlines and hands each paragraph to TextPieces, whose line
 * callback sets every line's width and stacks the lines downward from one running y. The pieces it
 * collects are then read by lineCount, size and draw, and the last two can stop after a number of
 * lines. A maxHeight stops the paragraph loop early and marks the text incomplete. A process-wide
 * counter counts every layout made.
 */
#include "WrappedText.h"

#include "Font.h"
#include "TextPieces.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <atomic>

namespace ui {
namespace {

// Lines without a width limit: wide enough for any text the interface shows.
constexpr double unlimitedWidth = 1e6;

// Relaxed order is enough: the counter is only read as a number and orders no other memory.
std::atomic<std::uint64_t> layouts{0};

} // namespace

QTextOption WrappedText::option(Qt::Alignment alignment) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QPaintDevice* WrappedText::layoutDevice() {
    // One static 1x1 image serves every layout, so all texts are measured with the same device
    // metrics.
    static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return &device;
}

std::uint64_t WrappedText::layoutCount() {
    return layouts.load(std::memory_order_relaxed);
}

WrappedText::WrappedText(const QString& text, const QFont& font, double width,
                         Qt::Alignment alignment, double maxHeight) {
    layouts.fetch_add(1, std::memory_order_relaxed);
    // A width of zero or less means no limit: no wrapping and no alignment.
    const bool limited = width > 0;
    // Alignment needs a line width to align in; unlimited lines start at the left.
    QTextOption textOption = option(limited ? alignment : Qt::AlignLeft);
    if (!limited)
        textOption.setWrapMode(QTextOption::NoWrap);
    const double lineWidth = limited ? width : unlimitedWidth;
    const TextPieces pieces(text, Font::forDevice(font, layoutDevice()), textOption,
                            [lineWidth](QTextLine& line, int, double y) {
                                line.setLineWidth(lineWidth);
                                line.setPosition(QPointF(0, y));
                                return y + line.height();
                            });
    double y = 0;
    const int length = static_cast<int>(text.size());
    // Walks the paragraphs; for "ab\ncd" it lays out [0,2), skips the newline, then lays out [3,5)
    // and stops at the end.
    for (int start = 0;;) {
        const qsizetype found = text.indexOf(QLatin1Char('\n'), start);
        const int end = found < 0 ? length : static_cast<int>(found);
        pieces.layOut(start, end, y, maxHeight, m_pieces);
        // Text is left incomplete if the paragraph stopped before its end, or if the height is
        // used up while more paragraphs remain.
        if (start < end || (maxHeight > 0 && y >= maxHeight && end < length)) {
            m_complete = false;
            return;
        }
        if (end == length)
            return;
        start = end + 1;
    }
}

WrappedText::~WrappedText() = default;

// Counts only the lines laid out, which is fewer than the whole text when maxHeight cut it short.
int WrappedText::lineCount() const {
    int count = 0;
    for (const TextPiece& piece : m_pieces)
        count += piece.lines;
    return count;
}

QSizeF WrappedText::size(int maxLines) const {
    double width = 0;
    double bottom = 0;
    int shown = 0;
    for (const TextPiece& piece : m_pieces) {
        for (int i = 0; i < piece.lines && (maxLines <= 0 || shown < maxLines); ++i, ++shown) {
            const QTextLine line = piece.layout->lineAt(i);
            width = std::max(width, line.naturalTextWidth());
            bottom = line.position().y() + line.height();
        }
    }
    return {width, bottom};
}

void WrappedText::draw(QPainter& painter, const QPointF& origin, int maxLines) const {
    const bool clipped = painter.hasClipping();
    const QRectF clip = clipped ? painter.clipBoundingRect().translated(-origin) : QRectF();
    int shown = 0;
    for (const TextPiece& piece : m_pieces) {
        // A piece wholly above or below the clip (in text coordinates) is skipped, but its lines
        // still count toward maxLines.
        if (clipped && (piece.bottom < clip.top() || piece.top > clip.bottom())) {
            shown += piece.lines;
            continue;
        }
        for (int i = 0; i < piece.lines && (maxLines <= 0 || shown < maxLines); ++i, ++shown)
            piece.layout->lineAt(i).draw(&painter, origin);
    }
}

} // namespace ui
