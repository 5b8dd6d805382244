/*
 * Paints the settings ribbon as a grey-level image with alpha and hands its single- and
 * double-density versions to the writer. paint draws everything in points on a painter scaled to
 * the density, so one set of paths serves both sizes. outline supplies the swallowtail shape and
 * gear the emblem. The layers go down in order: offset drop shadow, cross gradient, then ribs and
 * top shade clipped to the ribbon, then the emblem and the two dashed stitch lines.
 */
#include "RibbonPainter.h"

#include "ResourceWriter.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <numbers>

// The sides sit 4 points in from the image edges. The outer tail corners reach Height - 2 = 138
// and the notch rises to Height - 16 = 124 at the centre, so the cut is 14 points deep.
QPainterPath RibbonPainter::outline() {
    QPainterPath path;
    path.moveTo(4, 0);
    path.lineTo(Width - 4, 0);
    path.lineTo(Width - 4, Height - 2);
    path.lineTo(Width / 2, Height - 16);
    path.lineTo(4, Height - 2);
    path.closeSubpath();
    return path;
}

// 32 points, pi/16 apart: i % 4 < 2 puts two points on the outer radius and two on 0.76 of it,
// giving 8 teeth. With radius 10.5 the tips are at 10.5, the roots near 7.98, and the subtracted
// hole has radius about 3.36.
QPainterPath RibbonPainter::gear(QPointF centre, qreal radius) {
    QPainterPath teeth;
    constexpr int Teeth = 8;
    for (int i = 0; i < Teeth * 4; ++i) {
        const qreal angle = i * std::numbers::pi / (Teeth * 2);
        const qreal r = (i % 4 < 2) ? radius : radius * 0.76;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            teeth.moveTo(point);
        else
            teeth.lineTo(point);
    }
    teeth.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, radius * 0.32, radius * 0.32);
    return teeth.subtracted(hole);
}

QImage RibbonPainter::paint(int scale) {
    // Width * scale is a qreal, so it is rounded; at scale 2 the image is 80 x 280 pixels.
    QImage image(QSize(qRound(Width * scale), qRound(Height * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const QPainterPath shape = outline();

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    // Drawn first, so the ribbon covers all of the shadow except a sliver along its right and
    // bottom edges.
    painter.drawPath(shape.translated(1.2, 1.5));

    // Rounded across its width: lighter in the middle, darker at the folds.
    QLinearGradient across(4, 0, Width - 4, 0);
    across.setColorAt(0.0, QColor(150, 150, 150));
    across.setColorAt(0.35, QColor(205, 205, 205));
    across.setColorAt(0.7, QColor(190, 190, 190));
    across.setColorAt(1.0, QColor(135, 135, 135));
    painter.setBrush(across);
    painter.drawPath(shape);

    // restore also brings back Qt::NoPen and the gradient brush; without it the emblem below would
    // be outlined with the faint rib pen.
    painter.save();
    painter.setClipPath(shape);
    painter.setPen(QPen(QColor(0, 0, 0, 22), 0.5));
    for (qreal y = 0.5; y < Height; y += 1.0) // grosgrain ribs
        painter.drawLine(QPointF(0, y), QPointF(Width, y));
    // The ribbon comes out from under the leather: shade its top.
    QLinearGradient top(0, 0, 0, 14);
    top.setColorAt(0.0, QColor(0, 0, 0, 120));
    top.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(0, 0, Width, 14), top);
    painter.restore();

    // Centred at (20, 96). A dark copy moved up, a light copy moved down, then the mid-grey face
    // leave a dark rim above and a light rim below.
    const QPainterPath emblem = gear(QPointF(Width / 2, Height - 44), 10.5);
    painter.setBrush(QColor(90, 90, 90));
    painter.drawPath(emblem.translated(0, -0.8));
    painter.setBrush(QColor(238, 238, 238));
    painter.drawPath(emblem.translated(0, 0.6));
    painter.setBrush(QColor(188, 188, 188));
    painter.drawPath(emblem);

    // The pen stays set after restore, so these dashes are the only stroked shapes besides the
    // ribs.
    painter.setPen(QPen(QColor(110, 110, 110), 0.6, Qt::DashLine));
    painter.drawLine(QPointF(6.5, 16), QPointF(6.5, Height - 8));
    painter.drawLine(QPointF(Width - 6.5, 16), QPointF(Width - 6.5, Height - 8));
    return image;
}

// Each density is painted from the vector paths rather than halved from the larger image.
void RibbonPainter::write(ResourceWriter& writer) const {
    writer.writeImages(QStringLiteral("settings-ribbon-raw.png"), paint(1), paint(2));
}
