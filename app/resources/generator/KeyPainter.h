#pragma once

#include "KeySpec.h"

#include <QFont>
#include <QImage>
#include <QPainter>

// Paints one key image: a rounded keycap with a soft shadow, a darker skirt,
// a top-lit face and an engraved glyph; a lit key glows.
class KeyPainter {
public:
    explicit KeyPainter(QFont font);

    [[nodiscard]] QImage paint(const KeySpec& spec, int scale) const;

private:
    void paintFace(QPainter& painter, const KeySpec& spec) const;
    void paintGlow(QPainter& painter, const QRectF& cap, qreal radius) const;
    void paintGlyph(QPainter& painter, const KeySpec& spec) const;

    QFont m_font;
};
