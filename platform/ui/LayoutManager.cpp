/*
 * Lays out text lazily, paragraph by paragraph, in pieces that grow downward from m_next at height
 * m_y. TextPieces lays out the lines, and each one is placed through placeLine, which asks the
 * container for its rectangle. Every question (caret, hit testing, neighbour lines, drawing) first
 * lays out only as far as it needs. setText keeps the pieces above an edit and drops the rest; the
 * font, the inset and invalidateLayout drop everything. m_pieces stays ordered by start and by
 * top, which the binary searches in pieceAt and draw rely on.
 */
#include "LayoutManager.h"

#include "Font.h"
#include "TextContainer.h"
#include "WrappedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {
namespace {

// Lines narrower than this are skipped downwards: not even a character fits.
constexpr double minimumLineWidth = 1.0;
// A container that refuses every line this many times in a row gets full lines.
constexpr int maximumSkippedLines = 200;
// How far below what is asked for a question lays out at a time, so that pieces are not cut
// into single lines.
constexpr double layoutStep = 1000;

QPaintDevice* layoutDevice() {
    return WrappedText::layoutDevice();
}

} // namespace

LayoutManager::LayoutManager(TextContainer& container)
    : m_container(container), m_font(Font::systemFontOfSize(17)) {
    // Sets m_y to the inset, so the first line starts below it.
    invalidateLayout();
}

LayoutManager::~LayoutManager() = default;

// The lines above the edit keep their layout; from the piece before the one it touched (whose
// last line may now take a word more or less) the text is laid out again as it is needed.
void LayoutManager::setText(const QString& text) {
    // Finds how many leading characters are unchanged: "hello" to "help" gives 3, so the piece
    // holding index 3 is the one touched.
    const qsizetype shorter = std::min(m_text.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && m_text[prefix] == text[prefix])
        ++prefix;
    m_text = text;
    if (m_pieces.empty()) {
        invalidateLayout();
        return;
    }
    const std::size_t touched = pieceAt(static_cast<int>(prefix));
    // The piece before the touched one is laid out again too, since its last line may now take
    // more or fewer words.
    const std::size_t first = touched > 0 ? touched - 1 : 0;
    // When the touched piece is the first or second, first is 0 and the whole text is laid out
    // again from the inset.
    if (first == 0) {
        invalidateLayout();
        return;
    }
    m_next = m_pieces[first].start;
    // Paragraph ends after the edit may have moved, so the cached end is looked up again.
    m_paragraphEnd = -1;
    m_y = m_pieces[first].top;
    m_complete = false;
    m_pieces.erase(m_pieces.begin() + static_cast<qsizetype>(first), m_pieces.end());
}

void LayoutManager::setFont(const QFont& font) {
    m_font = font;
    invalidateLayout();
}

void LayoutManager::setVerticalInset(double inset) {
    // A negative or non-finite inset is ignored, but the layout is still dropped.
    if (std::isfinite(inset) && inset >= 0)
        m_inset = inset;
    invalidateLayout();
}

void LayoutManager::invalidateLayout() {
    m_paragraphEnd = -1;
    m_pieces.clear();
    m_next = 0;
    m_y = m_inset;
    m_complete = false;
}

void LayoutManager::ensureLayout() const {
    layOutUntil(std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max());
}

bool LayoutManager::layOutMore(double bottom, int characters) const {
    // Computed in long long and capped at int max, so a huge count cannot overflow: m_next 10 and
    // characters 5 give last 14.
    const long long last = static_cast<long long>(m_next) + characters - 1;
    layOutUntil(bottom,
                static_cast<int>(std::min<long long>(std::numeric_limits<int>::max(), last)));
    return m_complete;
}

bool LayoutManager::isLaidOut(int index) const {
    return m_complete || index < m_next;
}

void LayoutManager::layOutUntil(double bottom, int index) const {
    // Nothing to do once both conditions already hold: the lines reach bottom and index lies
    // before m_next.
    if (m_complete || (m_y >= bottom && m_next > index))
        return;
    // A fresh TextPieces is built each call with the device-adjusted font; its callback places
    // every line through placeLine.
    const TextPieces pieces(
        m_text, Font::forDevice(m_font, layoutDevice()), WrappedText::option(),
        [this](QTextLine& line, int at, double y) { return placeLine(line, at, y); });
    const int length = static_cast<int>(m_text.size());
    while (!m_complete && (m_y < bottom || m_next <= index)) {
        // The paragraph end is looked up once per paragraph; a value below m_next is stale.
        if (m_paragraphEnd < m_next) {
            const qsizetype found = m_text.indexOf(QLatin1Char('\n'), m_next);
            m_paragraphEnd = found < 0 ? length : static_cast<int>(found);
        }
        const int end = m_paragraphEnd;
        // Each pass lays out at least layoutStep below m_y: with bottom 0 and m_y 300, layout
        // stops at 1300.
        const double stopAt = std::max(bottom, m_y + layoutStep);
        pieces.layOut(m_next, end, m_y, std::isfinite(stopAt) ? stopAt : 0, m_pieces);
        // The paragraph is not finished yet; the loop checks again whether more is needed.
        if (m_next < end)
            continue;
        // The last paragraph is done, so the layout is complete and the handler is told. Otherwise
        // m_next steps over the newline.
        if (end == length) {
            m_complete = true;
            if (m_changed)
                m_changed();
        } else {
            m_next = end + 1;
        }
    }
}

double LayoutManager::lineHeight() const {
    return QFontMetricsF(Font::forDevice(m_font, layoutDevice()), layoutDevice()).height();
}

// Proposes a full-width line at y. The container may narrow or move it, and a rectangle without
// room for one point of text plus padding on both sides is retried one line lower, up to
// maximumSkippedLines times. If it is still too narrow, or lands at a non-finite spot, the full
// proposed line is used. The return value is the next line's y: the rectangle's top plus the
// larger of the font's height and the line's own height.
double LayoutManager::placeLine(QTextLine& line, int index, double y) const {
    const double height = lineHeight();
    const double width = m_container.size().width();
    const double padding = m_container.lineFragmentPadding();
    QRectF proposed(0, y, width, height);
    QRectF rect = m_container.lineFragmentRectForProposedRectAtIndex(
        proposed, index, WritingDirection::Natural, nullptr);
    for (int skipped = 0;
         rect.width() < minimumLineWidth + 2 * padding && skipped < maximumSkippedLines;
         ++skipped) {
        proposed.translate(0, height);
        rect = m_container.lineFragmentRectForProposedRectAtIndex(
            proposed, index, WritingDirection::Natural, nullptr);
    }
    if (rect.width() < minimumLineWidth + 2 * padding || !std::isfinite(rect.x()) ||
        !std::isfinite(rect.y()))
        rect = proposed;
    // Padding comes off both sides, and the text starts one padding in from the rectangle's left
    // edge.
    line.setLineWidth(std::max(minimumLineWidth, rect.width() - 2 * padding));
    line.setPosition(QPointF(rect.x() + padding, rect.y()));
    return rect.y() + std::max(height, line.height());
}

std::vector<QRectF> LayoutManager::lineRects() const {
    ensureLayout();
    std::vector<QRectF> rects;
    for (const TextPiece& p : m_pieces)
        for (int i = 0; i < p.lines; ++i) {
            const QTextLine line = p.layout->lineAt(i);
            rects.emplace_back(line.position(), QSizeF(line.width(), line.height()));
        }
    return rects;
}

double LayoutManager::usedHeight() const {
    // Complete layout: m_y is the bottom of the last line, and the inset below it is added.
    if (m_complete)
        return m_y + m_inset;
    const double laidOut = m_y - m_inset;
    // Estimate at the density so far: inset 8, m_y 208 and m_next 100 give 2 per character, so 50
    // more characters yield 208 + 100 + 8 = 316.
    const double perCharacter = m_next > 0 ? laidOut / m_next : 0;
    return m_y + perCharacter * static_cast<double>(m_text.size() - m_next) + m_inset;
}

std::size_t LayoutManager::pieceAt(int index) const {
    // Takes the last piece whose start is at or before index; an index before every start maps to
    // piece 0.
    const auto it = std::upper_bound(m_pieces.begin(), m_pieces.end(), index,
                                     [](int i, const TextPiece& p) { return i < p.start; });
    return it == m_pieces.begin() ? 0 : static_cast<std::size_t>(it - m_pieces.begin() - 1);
}

const TextPiece* LayoutManager::pieceForIndex(int index) const {
    // A bottom of 0 means only the index decides how far layout goes.
    layOutUntil(0, index);
    if (m_pieces.empty())
        return nullptr;
    return &m_pieces[pieceAt(index)];
}

QRectF LayoutManager::caretRectForIndex(int index) const {
    const TextPiece* p = pieceForIndex(std::clamp(index, 0, static_cast<int>(m_text.size())));
    if (!p)
        return {};
    const int local = std::clamp(index - p->start, 0, static_cast<int>(p->layout->text().size()));
    const QTextLine line = p->layout->lineForTextPosition(local);
    // A position the piece's counted lines do not hold gets a caret at the left padding, spanning
    // the whole piece.
    if (!line.isValid() || line.lineNumber() >= p->lines)
        return QRectF(m_container.lineFragmentPadding(), p->top, 2, p->bottom - p->top);
    const double x = line.cursorToX(local);
    return {line.position().x() + x - line.x(), line.position().y(), 2, line.height()};
}

int LayoutManager::indexForPoint(const QPointF& point) const {
    // Lays out one line past the point, so the piece under it exists.
    layOutUntil(point.y() + lineHeight(), 0);
    if (m_pieces.empty())
        return 0;
    // The first piece reaching below the point; a point below all the pieces falls to the last
    // one.
    const auto found = std::find_if(m_pieces.begin(), m_pieces.end(),
                                    [&point](const TextPiece& p) { return point.y() < p.bottom; });
    const TextPiece& chosen = found == m_pieces.end() ? m_pieces.back() : *found;
    const QTextLayout& layout = *chosen.layout;
    for (int i = 0; i < chosen.lines; ++i) {
        const QTextLine line = layout.lineAt(i);
        // The first line whose bottom is below the point, or else the piece's last line; the
        // line's offset is turned into a text index by adding the piece's start.
        if (point.y() < line.position().y() + line.height() || i + 1 == chosen.lines)
            return chosen.start + line.xToCursor(point.x() - line.position().x() + line.x());
    }
    return chosen.start;
}

int LayoutManager::indexOnNeighbourLine(int index, int direction) const {
    const QRectF caret = caretRectForIndex(index);
    if (caret.isNull())
        return index;
    // Aims one point above or below the caret, at the caret's x.
    const QPointF target(caret.x(), direction < 0 ? caret.top() - 1 : caret.bottom() + 1);
    if (target.y() < m_inset)
        return 0;
    layOutUntil(target.y() + lineHeight(), 0);
    // Past the end of the complete text, the answer is the end of the text.
    if (m_complete && target.y() >= usedHeight() - m_inset)
        return static_cast<int>(m_text.size());
    return indexForPoint(target);
}

void LayoutManager::draw(QPainter& painter, const QColor& color, const QRectF& visible) const {
    layOutUntil(visible.bottom(), 0);
    painter.setPen(color);
    // Skips the pieces that end above the visible area and stops at the first piece starting below
    // it; lines draw at their stored positions.
    const auto first =
        std::lower_bound(m_pieces.begin(), m_pieces.end(), visible.top(),
                         [](const TextPiece& p, double top) { return p.bottom < top; });
    for (auto it = first; it != m_pieces.end() && it->top <= visible.bottom(); ++it)
        for (int i = 0; i < it->lines; ++i)
            it->layout->lineAt(i).draw(&painter, QPointF(0, 0));
}

} // namespace ui
