#pragma once

#include <QImage>
#include <QRectF>

#include <cstdint>

class QPainter;

namespace ui {

// Draws a picture as painter.drawImage(target, image) would, keeping the result at the
// size it has in the window: later frames that draw the same picture in the same place
// (up to whole pixels) copy those pixels instead of scaling the picture again. A view
// that shows a picture owns one per picture it draws.
//
// Pictures drawn turned or enlarged, or into a window with more than one pixel per device
// pixel, are drawn directly, as are pictures that already have the size they are drawn at.
class DeviceImageCache {
public:
    void draw(QPainter& painter, const QRectF& target, const QImage& image);

    // Larger scaled copies than this (in pixels) are not kept.
    static constexpr qint64 maxPixels = 4096 * 4096;

private:
    struct Key {
        qint64 image = 0;
        QRectF placed; // the target in the window, less the whole pixels of its corner
        int hints = 0;
        bool operator==(const Key&) const = default;
    };

    QImage m_scaled;
    Key m_key;
};

} // namespace ui
