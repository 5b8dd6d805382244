#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <memory>
#include <mutex>
#include <optional>

namespace ui {

// Draws a picture as painter.drawImage(target, image) would, keeping the result at the
// size it has in the window once the picture stays in the same place (up to whole
// pixels): later frames copy those pixels instead of scaling the picture again, and a
// picture on the move costs nothing more than before. A view that shows a picture owns
// one per picture it draws.
//
// The copy is made on a thread of its own, so neither the scaling nor the fresh memory
// it takes holds up the frame; until it is there the picture is drawn directly. A copy
// is asked for (one at a time) when a picture is first drawn and when it is drawn in the
// same place twice in a row, or ahead of showing a new picture there (prepare).
//
// Pictures drawn turned (other than by quarter turns) or enlarged, or into a window with
// more than one pixel per device pixel, are drawn directly, as are pictures that already
// have the size they are drawn at. So is a picture whose left part a clip cuts off: the
// painter steps along a row from where its drawing starts, so the row comes out a little
// differently than in the copy; only while the picture is on the move (OnTheMove) does
// such a picture show its copy.
class DeviceImageCache {
public:
    // While one exists (on the painting thread), the pictures drawn are on the move.
    class OnTheMove {
    public:
        OnTheMove();
        ~OnTheMove();
        OnTheMove(const OnTheMove&) = delete;
        OnTheMove& operator=(const OnTheMove&) = delete;
    };

    void draw(QPainter& painter, const QRectF& target, const QImage& image);
    // Asks for a copy of a picture about to be drawn where the last one was, so that it is
    // not scaled in the frame that first shows it (none when the last one was not kept).
    void prepare(const QImage& image);
    // Waits until every copy asked for so far is made; making them never waits for the
    // main thread, so any thread may wait so.
    static void finishCopies();

    // Larger scaled copies than this (in pixels) are not kept.
    // Room for a background filling the window (1024 x 768).
    static constexpr qint64 maxPixels = 1024 * 1024;

private:
    // Where and how a picture lands in the window, whatever the picture.
    struct Placement {
        QRectF placed;   // the target in the window, less the whole pixels of its corner
        QTransform turn; // the painter's mapping less its move
        int hints = 0;
        bool operator==(const Placement&) const = default;
    };
    struct Key {
        qint64 image = 0;
        Placement placement;
        bool operator==(const Key&) const = default;
    };
    // What the copying thread hands back: the latest copy made; shared, so the cache may go
    // meanwhile.
    struct Made {
        std::mutex mutex;
        int ordered = 0; // copies asked for and not made yet
        std::optional<Key> key;
        QImage scaled;
    };
    // Where a painter draws a picture: its mapping to the window, the target, its hints.
    struct Place {
        QTransform transform;
        QRectF target;
        QPainter::RenderHints hints;
    };
    // A copy of a picture for a place: where it lands in the window, the whole pixels of
    // its corner and its size there.
    struct Order {
        Key key;
        Place place;
        QRectF placed;
        QPoint corner;
        QSize size;
    };

    // How a copy of `image` at `place` is made; none when the picture is drawn directly.
    [[nodiscard]] static std::optional<Order> orderFor(const Place& place, const QImage& image);
    // Takes the copy made for `key`; whether none is asked for or being made.
    [[nodiscard]] bool takeMadeCopy(const Key& key);
    void order(const Order& order, const QImage& image);
    [[nodiscard]] static QImage scaledCopy(const Order& order, const QImage& image);

    QImage m_scaled;
    Key m_keptKey;                    // what m_scaled shows
    std::optional<Key> m_lastKey;     // the picture and place drawn last
    std::optional<Place> m_lastPlace; // where the painter drew last, if copies can be kept
    std::shared_ptr<Made> m_made = std::make_shared<Made>();
};

} // namespace ui
