#pragma once

#include <QImage>
#include <QPainterPath>

class ResourceWriter;

// The settings ribbon: a ribbed bookmark ribbon hanging from the organiser's
// top edge with a swallowtail end and an embossed gear, in grey levels with
// alpha ("settings-ribbon-raw.png", 40 x 140 points), recoloured at run time.
class RibbonPainter {
public:
    void write(ResourceWriter& writer) const;

    static constexpr qreal Width = 40;
    static constexpr qreal Height = 140;

private:
    [[nodiscard]] static QPainterPath outline();
    [[nodiscard]] static QPainterPath gear(QPointF centre, qreal radius);
    [[nodiscard]] static QImage paint(int scale);
};
