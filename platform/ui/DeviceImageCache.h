#pragma once

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <cstdint>

class QPainter;

namespace ui {

// Draws a picture as painter.drawImage(target, image) would, keeping the result at the
// size it has in the window once the picture is drawn in the same place (up to whole
// pixels) twice in a row: later frames copy those pixels instead of scaling the picture
// again, and a picture on the move costs nothing more than before. A view that shows a
// picture owns one per picture it draws.
//
// Pictures drawn turned (other than by quarter turns) or enlarged, or into a window with
// more than one pixel per device pixel, are drawn directly, as are pictures that already
// have the size they are drawn at.
//
// Making a copy takes fresh memory, which is slow to get, so a frame makes copies of at
// most keptPixelsPerFrame pixels (and at least one): the rest are drawn directly and kept
// in the frames that follow. The window calls beginFrame before it paints.
class DeviceImageCache {
public:
    void draw(QPainter& painter, const QRectF& target, const QImage& image);
    // Starts a frame's allowance of new copies (on the painting thread).
    static void beginFrame();

    // Larger scaled copies than this (in pixels) are not kept.
    // Room for a background filling the window (1024 x 768).
    static constexpr qint64 maxPixels = 1024 * 1024;
    static constexpr qint64 keptPixelsPerFrame = 128 * 1024;

private:
    struct Key {
        qint64 image = 0;
        QRectF placed; // the target in the window, less the whole pixels of its corner
        QTransform turn; // the painter's mapping less its move
        int hints = 0;
        bool operator==(const Key&) const = default;
    };

    void keep(QPainter& painter, const QRectF& target, const QImage& image, QPoint corner,
              QSize size, const Key& key);

    [[nodiscard]] static bool mayKeep(QSize size);

    QImage m_scaled;
    Key m_keptKey; // what m_scaled shows
    Key m_lastKey; // the picture and place drawn last
};

} // namespace ui
