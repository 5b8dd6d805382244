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
    if (m_valid && !m_paragraphs.empty()) {
        relayOutChange(text);
        return;
    }
    m_text = text;
    invalidateLayout();
}

// Lays out again only the paragraphs an edit touched; the paragraphs after them keep
// their layout and move by the change in height, unless the container cuts their lines
// differently where they now lie.
void LayoutManager::relayOutChange(const QString& text) {
    const qsizetype shorter = std::min(m_text.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && m_text[prefix] == text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           m_text[m_text.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const auto first = paragraphAt(static_cast<int>(prefix));
    const auto last = paragraphAt(static_cast<int>(m_text.size() - suffix));
    const int delta = static_cast<int>(text.size() - m_text.size());
    const int start = m_paragraphs[first].start;
    const int oldEnd = last + 1 < m_paragraphs.size() ? m_paragraphs[last + 1].start - 1
                                                      : static_cast<int>(m_text.size());
    double y = m_paragraphs[first].top;
    const double oldBottom = m_paragraphs[last].bottom;
    m_text = text;
    std::vector<Paragraph> changed = layOutParagraphs(start, oldEnd + delta, y);
    const auto after = m_paragraphs.erase(m_paragraphs.begin() + static_cast<qsizetype>(first),
                                          m_paragraphs.begin() + static_cast<qsizetype>(last) + 1);
    const auto moved = m_paragraphs.insert(after, std::make_move_iterator(changed.begin()),
                                           std::make_move_iterator(changed.end())) +
                       static_cast<qsizetype>(changed.size());
    for (auto it = moved; it != m_paragraphs.end(); ++it)
        it->start += delta;
    moveParagraphs(static_cast<std::size_t>(moved - m_paragraphs.begin()), y - oldBottom);
    if (m_changed)
        m_changed();
}

std::size_t LayoutManager::paragraphAt(int index) const {
    const auto it = std::upper_bound(m_paragraphs.begin(), m_paragraphs.end(), index,
                                     [](int i, const Paragraph& p) { return i < p.start; });
    return it == m_paragraphs.begin() ? 0 : static_cast<std::size_t>(it - m_paragraphs.begin() - 1);
}

std::vector<LayoutManager::Paragraph> LayoutManager::layOutParagraphs(int start, int end,
                                                                      double& y) const {
    const QFont font = Font::forDevice(m_font, layoutDevice());
    std::vector<Paragraph> paragraphs;
    for (;;) {
        const int found = static_cast<int>(m_text.indexOf(QLatin1Char('\n'), start));
        const int stop = found < 0 || found > end ? end : found;
        Paragraph paragraph;
        paragraph.start = start;
        paragraph.layout =
            std::make_unique<QTextLayout>(m_text.mid(start, stop - start), font, layoutDevice());
        paragraph.layout->setCacheEnabled(true);
        layOutParagraph(paragraph, y);
        paragraphs.push_back(std::move(paragraph));
        if (stop == end)
            return paragraphs;
        start = stop + 1;
    }
}

void LayoutManager::moveParagraphs(std::size_t from, double dy) {
    if (dy == 0)
        return;
    for (std::size_t i = from; i < m_paragraphs.size(); ++i) {
        if (!moveParagraph(m_paragraphs[i], dy)) {
            // Cut differently where it now lies: this one and the rest are laid out again.
            double y = m_paragraphs[i].top + dy;
            for (std::size_t j = i; j < m_paragraphs.size(); ++j)
                layOutParagraph(m_paragraphs[j], y);
            m_height = y + m_inset;
            return;
        }
    }
    m_height += dy;
}

bool LayoutManager::moveParagraph(Paragraph& paragraph, double dy) const {
    const double width = m_container.size().width();
    const double padding = m_container.lineFragmentPadding();
    QTextLayout& layout = *paragraph.layout;
    const double lineHeight = QFontMetricsF(layout.font(), layoutDevice()).height();
    double y = paragraph.top;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // A line the container pushed down may find room higher up now.
        if (line.position().y() != y)
            return false;
        y += std::max(lineHeight, line.height());
        const QRectF proposed(0, line.position().y() + dy, width, lineHeight);
        const QRectF rect = m_container.lineFragmentRectForProposedRectAtIndex(
            proposed, paragraph.start + line.textStart(), WritingDirection::Natural, nullptr);
        if (rect.y() != proposed.y() || rect.x() + padding != line.position().x() ||
            std::max(minimumLineWidth, rect.width() - 2 * padding) != line.width())
            return false;
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        line.setPosition(line.position() + QPointF(0, dy));
    }
    paragraph.top += dy;
    paragraph.bottom += dy;
    return true;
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
    double y = m_inset;
    m_paragraphs = layOutParagraphs(0, static_cast<int>(m_text.size()), y);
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
