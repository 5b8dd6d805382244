/*
 * Turns label markup into one outline path by recursive descent over the string. The pen position
 * m_pen is shared by every level, so runs, scripts and radicals land left to right in reading
 * order. The constructor measures the cap height, then lays out the whole markup once from
 * position zero.
 */
#include "KeyGlyph.h"

#include <QFontMetricsF>

namespace {
// Scripts are drawn at 62% of the base pixel size, raised 0.46 of that size or lowered 0.20; e.g.
// size 80 gives a 50-pixel script font at y -36.8 or 16.
constexpr qreal ScriptScale = 0.62;
constexpr qreal RaiseFactor = 0.46;
constexpr qreal LowerFactor = 0.20;
} // namespace

KeyGlyph::KeyGlyph(const QString& markup, const QFont& font) : m_font(font) {
    m_capHeight = QFontMetricsF(m_font).capHeight();
    layout(markup, 0, Shift::None, false);
}

QFont KeyGlyph::fontFor(Shift shift) const {
    if (shift == Shift::None)
        return m_font;
    QFont small = m_font;
    small.setPixelSize(qMax(1, qRound(m_font.pixelSize() * ScriptScale)));
    return small;
}

qreal KeyGlyph::baselineFor(Shift shift) const {
    const qreal size = m_font.pixelSize();
    if (shift == Shift::Up)
        return -size * RaiseFactor;
    if (shift == Shift::Down)
        return size * LowerFactor;
    return 0.0;
}

void KeyGlyph::addRun(const QString& text, Shift shift) {
    if (text.isEmpty())
        return;
    const QFont font = fontFor(shift);
    m_path.addText(QPointF(m_pen, baselineFor(shift)), font, text);
    m_pen += QFontMetricsF(font).horizontalAdvance(text);
}

void KeyGlyph::addRadical(const QString& markup, int& position) {
    QPainterPath sign;
    sign.addText(QPointF(m_pen, 0.0), m_font, QStringLiteral("√"));
    const QRectF signBox = sign.boundingRect();
    m_path.addPath(sign);
    m_pen += QFontMetricsF(m_font).horizontalAdvance(QStringLiteral("√"));
    // The bar starts slightly inside the sign's box so it joins the sign's top stroke without a
    // gap.
    const qreal start = signBox.right() - m_font.pixelSize() * 0.06;
    position = layout(markup, position, Shift::None, true);
    // The bar over the radicand continues the sign's top stroke.
    const qreal thickness = m_font.pixelSize() * 0.075;
    m_path.addRect(
        QRectF(start, signBox.top(), m_pen - start + m_font.pixelSize() * 0.04, thickness));
}

int KeyGlyph::layout(const QString& markup, int position, Shift shift, bool untilClose) {
    QString run;
    while (position < markup.size()) {
        const QChar c = markup.at(position);
        // A '^', '_' or radical not followed directly by '{' is drawn as a literal character.
        const bool opensGroup = position + 1 < markup.size() && markup.at(position + 1) == u'{';
        if (untilClose && c == u'}') {
            addRun(run, shift);
            return position + 1;
        }
        if ((c == u'^' || c == u'_') && opensGroup) {
            addRun(run, shift);
            run.clear();
            // A nested group takes the shift of its own marker, not a compounded one, so a script
            // inside a script stays at the same height.
            position = layout(markup, position + 2, c == u'^' ? Shift::Up : Shift::Down, true);
            continue;
        }
        // Inside a script, a radical and its braces stay plain text.
        if (c == QChar(0x221A) && opensGroup && shift == Shift::None) {
            addRun(run, shift);
            run.clear();
            position += 2;
            addRadical(markup, position);
            continue;
        }
        run += c;
        ++position;
    }
    addRun(run, shift);
    return position;
}
