#include "LayoutManager.h"

#include "Font.h"
#include "TextContainer.h"
#include "WrappedText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Lines narrower than this are skipped downwards: not even a character fits.
constexpr double minimumLineWidth = 1.0;
// A container that refuses every line this many times in a row gets full lines.
constexpr int maximumSkippedLines = 200;

QPaintDevice* layoutDevice() {
    return WrappedText::layoutDevice();
}

} // namespace

LayoutManager::LayoutManager(TextContainer& container)
    : m_container(container), m_font(Font::systemFontOfSize(17)) {}

LayoutManager::~LayoutManager() = default;

void LayoutManager::setText(const QString& text) {
    m_text = text;
    invalidateLayout();
}

void LayoutManager::setFont(const QFont& font) {
    m_font = font;
    invalidateLayout();
}

void LayoutManager::setVerticalInset(double inset) {
    if (std::isfinite(inset) && inset >= 0)
        m_inset = inset;
    invalidateLayout();
}

void LayoutManager::invalidateLayout() {
    m_valid = false;
    m_paragraphs.clear();
}

void LayoutManager::ensureLayout() const {
    if (m_valid)
        return;
    m_valid = true;
    m_paragraphs.clear();
    const QFont font = Font::forDevice(m_font, layoutDevice());
    double y = m_inset;
    int start = 0;
    for (;;) {
        const int end = m_text.indexOf(QLatin1Char('\n'), start);
        const int length = (end < 0 ? static_cast<int>(m_text.size()) : end) - start;
        Paragraph paragraph;
        paragraph.start = start;
        paragraph.layout =
            std::make_unique<QTextLayout>(m_text.mid(start, length), font, layoutDevice());
        paragraph.layout->setCacheEnabled(true);
        layOutParagraph(paragraph, y);
        m_paragraphs.push_back(std::move(paragraph));
        if (end < 0)
            break;
        start = end + 1;
    }
    m_height = y + m_inset;
    if (m_changed)
        m_changed();
}

void LayoutManager::layOutParagraph(Paragraph& paragraph, double& y) const {
    const double lineHeight = QFontMetricsF(paragraph.layout->font(), layoutDevice()).height();
    const double width = m_container.size().width();
    const double padding = m_container.lineFragmentPadding();
    paragraph.layout->setTextOption(WrappedText::option());
    paragraph.top = y;
    paragraph.layout->beginLayout();
    for (QTextLine line = paragraph.layout->createLine(); line.isValid();
         line = paragraph.layout->createLine()) {
        const int index = paragraph.start + line.textStart();
        QRectF proposed(0, y, width, lineHeight);
        QRectF rect = m_container.lineFragmentRectForProposedRectAtIndex(
            proposed, index, WritingDirection::Natural, nullptr);
        for (int skipped = 0;
             rect.width() < minimumLineWidth + 2 * padding && skipped < maximumSkippedLines;
             ++skipped) {
            proposed.translate(0, lineHeight);
            rect = m_container.lineFragmentRectForProposedRectAtIndex(
                proposed, index, WritingDirection::Natural, nullptr);
        }
        if (rect.width() < minimumLineWidth + 2 * padding || !std::isfinite(rect.x()) ||
            !std::isfinite(rect.y()))
            rect = proposed;
        line.setLineWidth(std::max(minimumLineWidth, rect.width() - 2 * padding));
        line.setPosition(QPointF(rect.x() + padding, rect.y()));
        y = rect.y() + std::max(lineHeight, line.height());
    }
    paragraph.layout->endLayout();
    paragraph.bottom = y;
}

std::vector<QRectF> LayoutManager::lineRects() const {
    ensureLayout();
    std::vector<QRectF> rects;
    for (const Paragraph& p : m_paragraphs)
        for (int i = 0; i < p.layout->lineCount(); ++i) {
            const QTextLine line = p.layout->lineAt(i);
            rects.emplace_back(line.position(), QSizeF(line.width(), line.height()));
        }
    return rects;
}

double LayoutManager::usedHeight() const {
    ensureLayout();
    return m_height;
}

const LayoutManager::Paragraph* LayoutManager::paragraphForIndex(int index) const {
    ensureLayout();
    const auto it = std::upper_bound(m_paragraphs.begin(), m_paragraphs.end(), index,
                                     [](int i, const Paragraph& p) { return i < p.start; });
    return it == m_paragraphs.begin() ? nullptr : &*(it - 1);
}

QRectF LayoutManager::caretRectForIndex(int index) const {
    const Paragraph* p = paragraphForIndex(std::clamp(index, 0, static_cast<int>(m_text.size())));
    if (!p)
        return {};
    const int local = std::clamp(index - p->start, 0, static_cast<int>(p->layout->text().size()));
    const QTextLine line = p->layout->lineForTextPosition(local);
    if (!line.isValid())
        return QRectF(m_container.lineFragmentPadding(), p->top, 2, p->bottom - p->top);
    const double x = line.cursorToX(local);
    return {line.position().x() + x - line.x(), line.position().y(), 2, line.height()};
}

int LayoutManager::indexForPoint(const QPointF& point) const {
    ensureLayout();
    if (m_paragraphs.empty())
        return 0;
    const Paragraph* chosen = &m_paragraphs.back();
    for (const Paragraph& p : m_paragraphs)
        if (point.y() < p.bottom) {
            chosen = &p;
            break;
        }
    const QTextLayout& layout = *chosen->layout;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (point.y() < line.position().y() + line.height() || i + 1 == layout.lineCount())
            return chosen->start + line.xToCursor(point.x() - line.position().x() + line.x());
    }
    return chosen->start;
}

int LayoutManager::indexOnNeighbourLine(int index, int direction) const {
    const QRectF caret = caretRectForIndex(index);
    if (caret.isNull())
        return index;
    const QPointF target(caret.x(), direction < 0 ? caret.top() - 1 : caret.bottom() + 1);
    if (target.y() < m_inset)
        return 0;
    if (target.y() >= usedHeight() - m_inset)
        return static_cast<int>(m_text.size());
    return indexForPoint(target);
}

void LayoutManager::draw(QPainter& painter, const QColor& color, const QRectF& visible) const {
    ensureLayout();
    painter.setPen(color);
    const auto first =
        std::lower_bound(m_paragraphs.begin(), m_paragraphs.end(), visible.top(),
                         [](const Paragraph& p, double top) { return p.bottom < top; });
    for (auto it = first; it != m_paragraphs.end() && it->top <= visible.bottom(); ++it)
        it->layout->draw(&painter, QPointF(0, 0));
}

} // namespace ui
