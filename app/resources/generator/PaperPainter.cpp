/*
 * Paints each notes sheet at single and double density: fibre noise per pixel first, then blue
 * rules and a red margin line drawn in points.
 */
#include "PaperPainter.h"

#include "ResourceWriter.h"
#include "ValueNoise.h"

#include <QPainter>
#include <algorithm>

QImage PaperPainter::paint(const Sheet& sheet, int scale) {
    QImage image((sheet.size * scale).toSize(), QImage::Format_RGB32);
    const ValueNoise fibres(0x9a9e5u);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const float px = static_cast<float>(x) / scale;
            const float py = static_cast<float>(y) / scale;
            // Dividing x by 6 and y by 1.5 stretches noise features along x, like fibres; sampling
            // in points keeps both densities alike.
            const float n = fibres.fractal(px / 6.0f, py / 1.5f, 2) - 0.5f;
            const int shade = std::clamp(static_cast<int>(n * 14.0f), -7, 7);
            // Shade spans -7 to 7; red is capped at +4 so it stays within 255.
            line[x] = qRgb(251 + std::min(shade, 4), 248 + shade, 236 + shade);
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(QPen(QColor(120, 160, 210, 110), 0.8));
    for (qreal y = sheet.firstRule; y < sheet.size.height(); y += sheet.ruleSpacing)
        painter.drawLine(QPointF(0, y), QPointF(sheet.size.width(), y));
    painter.setPen(QPen(QColor(215, 90, 90, 130), 1.0));
    painter.drawLine(QPointF(sheet.margin, 0), QPointF(sheet.margin, sheet.size.height()));
    return image;
}

void PaperPainter::write(ResourceWriter& writer) const {
    const Sheet sheets[] = {
        {QStringLiteral("paper-background.png"), QSizeF(276, 580), 24, 30, 22},
        {QStringLiteral("iphone-paper.png"), QSizeF(238, 320), 20, 26, 20},
    };
    for (const Sheet& sheet : sheets)
        writer.writeImages(sheet.name, paint(sheet, 1), paint(sheet, 2));
}
