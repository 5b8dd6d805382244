#include "Label.h"

#include "Font.h"
#include "WrappedText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace {

// The first slice of a line that is measured before a longer one; a line of the usual
// length is measured whole.
constexpr qsizetype kFirstSliceLength = 512;

// `length` UTF-16 units from the start of the text, or from its end, never splitting a
// surrogate pair.
QString Slice(const QString& text, qsizetype length, bool fromStart) {
    if (length >= text.size())
        return text;
    if (fromStart) {
        const bool splitsPair = text.at(length - 1).isHighSurrogate();
        return text.left(splitsPair ? length + 1 : length);
    }
    const bool splitsPair = text.at(text.size() - length).isLowSurrogate();
    return text.right(splitsPair ? length + 1 : length);
}

} // namespace

// Qt lays out the whole of a text to measure or elide it, which for a pasted expression of a
// million characters takes seconds. Only the end the line keeps can be seen, and a slice of
// it wider than the space measures and elides to the same line as the whole.
QString Label::keptPart(const QString& text, double width,
                        const std::function<double(const QString&)>& measure) const {
    if (m_lineBreakMode == LineBreakMode::Clip || m_lineBreakMode == LineBreakMode::TruncateMiddle)
        return text;
    const bool fromStart = m_lineBreakMode != LineBreakMode::TruncateHead;
    for (qsizetype length = kFirstSliceLength;; length *= 4) {
        QString slice = Slice(text, length, fromStart);
        if (slice.size() == text.size() || measure(slice) > width)
            return slice;
    }
}

Label::Label() : m_font(Font::systemFontOfSize(17)) {
    setOpaque(false);
    setUserInteractionEnabled(false);
}

Label::Label(const QRectF& frame) : Label() {
    setFrame(frame);
}

Label::~Label() = default;

const WrappedText& Label::wrappedText(const QFont& font, double width, double height,
                                      Qt::Alignment alignment) const {
    WrappedFor wanted{font, width, height, alignment};
    if (!m_wrapped || !(wanted == m_wrappedFor)) {
        m_wrapped = std::make_unique<WrappedText>(m_text, font, width, alignment, height);
        m_wrappedFor = std::move(wanted);
    }
    return *m_wrapped;
}

void Label::dropWrappedText() {
    m_wrapped.reset();
    setNeedsDisplay();
}

void Label::setText(const QString& text) {
    if (text != m_text) {
        m_text = text;
        dropWrappedText();
    }
}

void Label::setFont(const QFont& font) {
    m_font = font;
    dropWrappedText();
}

void Label::setTextColor(const QColor& color) {
    m_textColor = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    m_numberOfLines = std::max(0, lines);
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    m_lineBreakMode = mode;
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
    if (highlighted != m_highlighted) {
        m_highlighted = highlighted;
        setNeedsDisplay();
    }
}

void Label::setHighlightedTextColor(const QColor& color) {
    m_highlightedTextColor = color;
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    m_adjustsFontSize = adjusts;
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
    if (std::isfinite(factor))
        m_minimumScaleFactor = std::clamp(factor, 0.0, 1.0);
    setNeedsDisplay();
}

QFont Label::fittedFont() const {
    if (!m_adjustsFontSize || wraps() || m_text.isEmpty())
        return m_font;
    // A little room for glyphs drawn on a scaled or denser screen, whose hinted
    // widths run slightly wider than the measure here.
    constexpr double fitMargin = 0.97;
    const double width = bounds().width();
    // From this width on the text is drawn at the minimum scale; measuring more of it would
    // change nothing.
    const double smallestFit = m_minimumScaleFactor > 0
                                   ? std::max(width, fitMargin * width / m_minimumScaleFactor)
                                   : std::numeric_limits<double>::infinity();
    const auto measure = [this](const QString& text) {
        return Font::textSize(text, m_font, 0, false).width();
    };
    const double natural = measure(keptPart(m_text, smallestFit, measure));
    if (natural <= width || natural <= 0)
        return m_font;
    const double factor = std::max(m_minimumScaleFactor, fitMargin * width / natural);
    return Font::withPointSize(m_font, m_font.pointSizeF() * factor);
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
    return sizeThatFitsWithin(QSizeF(size.width(), 0));
}

QSizeF Label::sizeThatFitsWithin(const QSizeF& size) const {
    if (m_text.isEmpty())
        return {0, 0};
    const QSizeF fit = wraps()
                           ? WrappedText(m_text, m_font, size.width(), Qt::AlignLeft, size.height())
                                 .size(m_numberOfLines)
                           : Font::textSize(m_text, m_font, 0, false);
    return {std::ceil(fit.width()), std::ceil(fit.height())};
}

void Label::draw(QPainter& painter) const {
    if (m_text.isEmpty())
        return;
    const QColor color =
        m_highlighted && m_highlightedTextColor.isValid() ? m_highlightedTextColor : m_textColor;
    const QFont fitted = fittedFont();
    const QFont font = Font::forDevice(fitted, painter.device());
    painter.setFont(font);
    painter.setPen(color);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Qt::Alignment horizontal = m_alignment == TextAlignment::Center  ? Qt::AlignHCenter
                                     : m_alignment == TextAlignment::Right ? Qt::AlignRight
                                                                           : Qt::AlignLeft;
    const QRectF box = bounds();
    if (wraps()) {
        if (box.height() <= 0)
            return;
        const WrappedText& wrapped = wrappedText(fitted, box.width(), box.height(), horizontal);
        // Centred when it fits; a taller text shows its first lines.
        const double height = wrapped.size(m_numberOfLines).height();
        painter.setClipRect(box, Qt::IntersectClip);
        wrapped.draw(painter,
                     QPointF(box.left(), box.top() + std::max(0.0, (box.height() - height) / 2)),
                     m_numberOfLines);
        return;
    }
    const QFontMetricsF metrics(font, painter.device());
    painter.drawText(box,
                     int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip,
                     fitsAsMeasured(fitted, *painter.device(), box.width())
                         ? m_text
                         : fitLine(m_text, metrics, box.width()));
}

// The text's measure is kept from laying the label out, so a line that fits is drawn without
// shaping it once more to find that it needs no shortening. The measure is its advance on the
// layout device, as the device drawn on gives it at the same resolution, except for texts that
// are measured and elided by other rules: control characters and the alternative-lengths mark
// (U+009C).
bool Label::fitsAsMeasured(const QFont& font, const QPaintDevice& device, double width) const {
    const QPaintDevice& layout = *WrappedText::layoutDevice();
    if (m_lineBreakMode == LineBreakMode::Clip || m_text.size() > Font::longestKeptText ||
        device.logicalDpiX() != layout.logicalDpiX() ||
        device.logicalDpiY() != layout.logicalDpiY())
        return false;
    const bool plain = std::none_of(m_text.begin(), m_text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x9c;
    });
    return plain && Font::textSize(m_text, font, 0, false).width() <= width;
}

QString Label::fitLine(const QString& text, const QFontMetricsF& metrics, double width) const {
    if (m_lineBreakMode == LineBreakMode::Clip)
        return text;
    const Qt::TextElideMode mode = m_lineBreakMode == LineBreakMode::TruncateHead ? Qt::ElideLeft
                                   : m_lineBreakMode == LineBreakMode::TruncateMiddle
                                       ? Qt::ElideMiddle
                                       : Qt::ElideRight;
    const double available = width + 0.5;
    const QString kept = keptPart(text, available, [&metrics](const QString& part) {
        return metrics.horizontalAdvance(part);
    });
    return metrics.elidedText(kept, mode, available);
}

} // namespace ui
