#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class ResourceWriter;

// The house banners the ad stand-in shows when it has no other ad:
// "house-banner-728x90.png" for the tablet and "house-banner-320x50.png" for
// the phone, the banner sizes the ad manager requests.
class BannerPainter {
public:
    BannerPainter(QFont regular, QFont bold);

    void write(ResourceWriter& writer) const;

private:
    [[nodiscard]] QImage paint(QSize size, int scale) const;
    static void paintIcon(class QPainter& painter, const QRectF& box);
    static void paintText(QPainter& painter, QFont font, qreal pixelSize, QPointF baseline,
                          const QString& text, const QColor& colour);

    QFont m_regular;
    QFont m_bold;
};
