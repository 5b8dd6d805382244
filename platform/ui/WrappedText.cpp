#include "WrappedText.h"

#include "Font.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace ui {
namespace {

// Lines without a width limit: wide enough for any text the interface shows.
constexpr double unlimitedWidth = 1e6;
// Longer than any line of the interface can hold. Qt looks for a word boundary from the
// line's start to the word's end on every line, so a paragraph with a run this long (a
// pasted megabyte of digits) took minutes; such a paragraph breaks anywhere instead.
constexpr qsizetype longestWord = 512;

bool hasOverlongWord(const QString& paragraph) {
    qsizetype run = 0;
    for (const QChar c : paragraph) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longestWord)
            return true;
    }
    return false;
}

} // namespace

QTextOption WrappedText::option(Qt::Alignment alignment) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QPaintDevice* WrappedText::layoutDevice() {
    static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return &device;
}

WrappedText::WrappedText(const QString& text, const QFont& font, double width,
                         Qt::Alignment alignment) {
    const QFont deviceFont = Font::forDevice(font, layoutDevice());
    const bool limited = width > 0;
    // Alignment needs a line width to align in; unlimited lines start at the left.
    QTextOption textOption = option(limited ? alignment : Qt::AlignLeft);
    if (!limited)
        textOption.setWrapMode(QTextOption::NoWrap);
    double y = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, deviceFont, layoutDevice());
        QTextOption paragraphOption = textOption;
        if (limited && hasOverlongWord(paragraph))
            paragraphOption.setWrapMode(QTextOption::WrapAnywhere);
        layout->setTextOption(paragraphOption);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(limited ? width : unlimitedWidth);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        m_paragraphs.push_back(std::move(layout));
    }
}

WrappedText::~WrappedText() = default;

int WrappedText::lineCount() const {
    int count = 0;
    for (const auto& layout : m_paragraphs)
        count += layout->lineCount();
    return count;
}

QSizeF WrappedText::size(int maxLines) const {
    double width = 0;
    double bottom = 0;
    int shown = 0;
    for (const auto& layout : m_paragraphs) {
        for (int i = 0; i < layout->lineCount() && (maxLines <= 0 || shown < maxLines);
             ++i, ++shown) {
            const QTextLine line = layout->lineAt(i);
            width = std::max(width, line.naturalTextWidth());
            bottom = line.position().y() + line.height();
        }
    }
    return {width, bottom};
}

void WrappedText::draw(QPainter& painter, const QPointF& origin, int maxLines) const {
    int shown = 0;
    for (const auto& layout : m_paragraphs) {
        for (int i = 0; i < layout->lineCount() && (maxLines <= 0 || shown < maxLines);
             ++i, ++shown)
            layout->lineAt(i).draw(&painter, origin);
    }
}

} // namespace ui
