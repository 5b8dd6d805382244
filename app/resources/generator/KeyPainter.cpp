/*
 * Renders one KeySpec to an image; the painter is scaled so all geometry is in points. paint draws
 * the face unless the look is GlyphOnly, then the glyph on the same painter, so paintFace must
 * restore any clip it sets. The face stacks a shadow or glow, skirt, gradient, optional shine and
 * catch-light; the glyph is a KeyGlyph outline laid out at four times size, scaled to fit and
 * engraved.
 */
#include "KeyPainter.h"

#include "KeyGlyph.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace {

constexpr qreal Margin = 3.0; // room for shadow and glow, same on every key

QRectF capRect(const QSizeF& size) {
    // The cap sits 1 point above centre to leave room for the shadow, e.g. 64 x 48 gives a 58 x 42
    // cap at (3, 2) with radius 6.72.
    return QRectF(Margin, Margin - 1.0, size.width() - 2 * Margin, size.height() - 2 * Margin);
}

qreal cornerRadius(const QRectF& cap) {
    return qMin(cap.width(), cap.height()) * 0.16;
}

qreal glyphPixelSize(const KeySpec& spec) {
    const qreal h = spec.size.height();
    // Separators are small marks and get a larger font; other labels are sized by markup length,
    // so "2^{nd}" counts six characters.
    if (spec.glyph == u"." || spec.glyph == u",")
        return h * 0.8;
    return spec.glyph.size() <= 2 ? h * 0.42 : h * 0.34;
}

} // namespace

KeyPainter::KeyPainter(QFont font) : m_font(std::move(font)) {}

QImage KeyPainter::paint(const KeySpec& spec, int scale) const {
    QImage image((spec.size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    if (spec.look == KeyLook::Full)
        paintFace(painter, spec);
    if (!spec.glyph.isEmpty())
        paintGlyph(painter, spec);
    return image;
}

void KeyPainter::paintGlow(QPainter& painter, const QRectF& cap, qreal radius) const {
    QColor glow(0x9c, 0xd4, 0xff);
    // Three rings, outermost first, with alpha 34, 68 and 102; they overlap, so the glow builds up
    // toward the cap.
    for (int i = 3; i >= 1; --i) {
        glow.setAlpha(34 * (4 - i));
        painter.setBrush(glow);
        painter.drawRoundedRect(cap.adjusted(-i, -i, i, i), radius + i, radius + i);
    }
}

void KeyPainter::paintFace(QPainter& painter, const KeySpec& spec) const {
    const KeyColours colours = KeyPalette::colours(spec.colour, spec.lit);
    const QRectF cap = capRect(spec.size);
    const qreal radius = cornerRadius(cap);
    painter.setPen(Qt::NoPen);
    if (spec.lit) {
        paintGlow(painter, cap, radius);
    } else {
        painter.setBrush(QColor(0, 0, 0, 40));
        painter.drawRoundedRect(cap.translated(0, 2.0).adjusted(-0.5, 0, 0.5, 0.5), radius, radius);
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawRoundedRect(cap.translated(0, 1.0), radius, radius);
    }
    // Skirt: the key's side, seen below the face.
    painter.setBrush(colours.edge);
    painter.drawRoundedRect(cap, radius, radius);
    // Leaves 2.2 points of skirt showing below the face and 0.4 above.
    const QRectF face = cap.adjusted(0.8, 0.4, -0.8, -2.2);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0.0, colours.top);
    gradient.setColorAt(1.0, colours.bottom);
    painter.setBrush(gradient);
    painter.drawRoundedRect(face, radius * 0.9, radius * 0.9);
    if (spec.lit) {
        QRadialGradient shine(face.center(), face.width() * 0.6);
        shine.setColorAt(0.0, QColor(255, 255, 255, 90));
        shine.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.setBrush(shine);
        painter.drawRoundedRect(face, radius * 0.9, radius * 0.9);
    }
    // A thin catch-light along the top edge.
    painter.save();
    // Clipped to the face's top 1-point strip, so only its upper edge lightens.
    painter.setClipRect(QRectF(face.left(), face.top(), face.width(), 1.0));
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.drawRoundedRect(face, radius * 0.9, radius * 0.9);
    painter.restore();
}

void KeyPainter::paintGlyph(QPainter& painter, const KeySpec& spec) const {
    QFont font = m_font;
    font.setPixelSize(
        qRound(glyphPixelSize(spec) * 4)); // lay out large, then scale: finer advances
    const KeyGlyph glyph(spec.glyph, font);
    const QRectF box = glyph.path().boundingRect();
    const QRectF cap = capRect(spec.size).adjusted(0, 0, 0, -2.0);
    // 0.25 undoes the 4x layout size; a wider glyph shrinks to 80% of the cap, e.g. a 240-wide box
    // on a 58-wide cap gives 46.4 / 240, about 0.193.
    qreal factor = 0.25;
    const qreal widest = cap.width() * 0.8;
    if (box.width() * factor > widest)
        factor = widest / box.width();
    const QPointF origin(cap.center().x() - box.center().x() * factor,
                         cap.center().y() + glyph.capHeight() * factor / 2);
    QTransform place;
    place.translate(origin.x(), origin.y());
    place.scale(factor, factor);
    const QPainterPath outline = place.map(glyph.path());

    const KeyColours colours = KeyPalette::colours(spec.colour, spec.lit);
    // Engraving: dark glyphs get a white edge 0.7 below, light glyphs a dark edge 0.6 above.
    const bool darkGlyph = colours.glyph.lightness() < 128;
    painter.setPen(Qt::NoPen);
    painter.setBrush(darkGlyph ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 90));
    painter.drawPath(outline.translated(0, darkGlyph ? 0.7 : -0.6));
    if (spec.lit) {
        // A dark halo keeps the white glyph readable on the bright, glowing face.
        painter.setBrush(QColor(16, 52, 110, 90));
        painter.setPen(QPen(QColor(16, 52, 110, 70), 2.2));
        painter.drawPath(outline);
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(colours.glyph);
    painter.drawPath(outline);
}
