/*
 * Paints the house banners as vector drawings into images. write asks paint for each of two sizes
 * at scales 1 and 2 and passes both images to the ResourceWriter. paint lays everything out in
 * points as fractions of the banner's height: the background, an icon through paintIcon, and two
 * lines of text through paintText. Only a banner at least 600 wide also gets a button.
 */
#include "BannerPainter.h"

#include "KeyPalette.h"
#include "ResourceWriter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

BannerPainter::BannerPainter(QFont regular, QFont bold)
    : m_regular(std::move(regular)), m_bold(std::move(bold)) {}

void BannerPainter::paintText(QPainter& painter, QFont font, qreal pixelSize, QPointF baseline,
                              const QString& text, const QColor& colour) {
    // Laid out large and scaled down, as outlines: no hinting differences.
    font.setPixelSize(qRound(pixelSize * 8));
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    QTransform place;
    place.translate(baseline.x(), baseline.y());
    place.scale(0.125, 0.125);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(place.map(path));
}

void BannerPainter::paintIcon(QPainter& painter, const QRectF& box) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2a, 0x2c, 0x31));
    painter.drawRoundedRect(box, box.width() * 0.18, box.width() * 0.18);
    // The display takes the top of the icon, inset 14% at each side and ending 64% above the
    // bottom. The 3 by 3 keys fill the display's width below it, down to 10% above the icon's
    // bottom.
    const QRectF screen = box.adjusted(box.width() * 0.14, box.height() * 0.12, -box.width() * 0.14,
                                       -box.height() * 0.64);
    painter.setBrush(QColor(0xc9, 0xd8, 0xc0));
    painter.drawRoundedRect(screen, 1.5, 1.5);
    const KeyColour colours[3][3] = {{KeyColour::White, KeyColour::White, KeyColour::Orange},
                                     {KeyColour::White, KeyColour::White, KeyColour::Orange},
                                     {KeyColour::Red, KeyColour::White, KeyColour::Orange}};
    const qreal cell = (screen.width()) / 3.0;
    const qreal top = screen.bottom() + box.height() * 0.06;
    const qreal rowHeight = (box.bottom() - box.height() * 0.1 - top) / 3.0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.setBrush(KeyPalette::colours(colours[row][column], false).top);
            const QRectF key(screen.left() + column * cell, top + row * rowHeight, cell, rowHeight);
            // Each key is inset one point on every side, so neighbouring keys show a gap.
            painter.drawRoundedRect(key.adjusted(1, 1, -1, -1), 1.5, 1.5);
        }
    }
}

QImage BannerPainter::paint(QSize size, int scale) const {
    // The image is size times scale pixels, and the painter is scaled by the same factor, so all
    // the drawing below is in points.
    QImage image(size * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    QLinearGradient background(0, 0, 0, bounds.height());
    background.setColorAt(0.0, QColor(0x3b, 0x3f, 0x47));
    background.setColorAt(1.0, QColor(0x1f, 0x21, 0x26));
    painter.fillRect(bounds, background);
    painter.fillRect(QRectF(0, 0, bounds.width(), 1), QColor(255, 255, 255, 40));

    const qreal h = bounds.height();
    // The icon's side plus two 0.11 margins equals the height. For a 90-point banner the icon is
    // 70.2 points at (9.9, 9.9), and the text starts at 1.11 times the height, 99.9.
    const qreal iconSize = h * 0.78;
    paintIcon(painter, QRectF(h * 0.11, h * 0.11, iconSize, iconSize));
    const qreal textLeft = h * 0.11 + iconSize + h * 0.22;
    const bool wide = size.width() >= 600;
    paintText(painter, m_bold, h * (wide ? 0.30 : 0.32), QPointF(textLeft, h * 0.46),
              QStringLiteral("Upgrade to the paid edition"), QColor(0xf4, 0xf4, 0xf2));
    paintText(painter, m_regular, h * (wide ? 0.20 : 0.24), QPointF(textLeft, h * 0.80),
              wide ? QStringLiteral("No ads, e-mail and print your log and notes")
                   : QStringLiteral("No ads, more colours and textures"),
              QColor(0xb8, 0xbc, 0xc4));
    if (wide) {
        // The button ends 22 points from the right edge: 728 - 150 + 128 = 706 leaves 22.
        const QRectF button(bounds.width() - 150, h * 0.28, 128, h * 0.44);
        painter.setPen(Qt::NoPen);
        painter.setBrush(KeyPalette::colours(KeyColour::Orange, false).bottom);
        painter.drawRoundedRect(button, button.height() / 2, button.height() / 2);
        paintText(painter, m_bold, h * 0.2,
                  QPointF(button.left() + 29, button.center().y() + h * 0.07),
                  QStringLiteral("Upgrade"), Qt::white);
    }
    return image;
}

void BannerPainter::write(ResourceWriter& writer) const {
    for (const QSize size : {QSize(728, 90), QSize(320, 50)}) {
        const QString name =
            QStringLiteral("house-banner-%1x%2.png").arg(size.width()).arg(size.height());
        writer.writeImages(name, paint(size, 1), paint(size, 2));
    }
}
