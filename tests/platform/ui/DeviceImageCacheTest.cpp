/*
 * Checks that DeviceImageCache draws a picture exactly as a direct QPainter::drawImage would,
 * across a table of placements that mix scaling, clipping, fractional offsets, quarter and free
 * turns, opacity and smoothing. Each placement is painted once directly and several times through
 * one cache. DeviceImageCache::finishCopies is called after every cached frame, so later frames
 * can come from a copy the cache kept. The paint helper gives both paths the same window and
 * painter state, and differences explains any mismatch that exact equality finds. A second test
 * checks that a copy prepared ahead for one picture is used only for that picture and only in the
 * placement it was made for.
 */
#include "DeviceImageCache.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using ui::DeviceImageCache;

// Clip shared by several placements; inside paint's 120x140 window it leaves margins of 13 on the
// left, 7 on top, 46 on the right and 38 at the bottom.
const QRectF cut(13, 7, 61, 95);

// A picture with detail at every pixel and partly transparent.
QImage patterned(QSize size, int seed) {
    // Each channel follows its own pattern, so no two neighbouring pixels are alike; for example,
    // seed 1 at (2,1) gives red 75, green 53, blue 3 and alpha 120, because (2+1)%3 is 0. The seed
    // changes only red and blue, so seeds 1 and 2 give different pictures of the same size.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y,
                                QColor((x * 37 + seed) % 256, (y * 53) % 256, (x * y + seed) % 256,
                                       (x + y) % 3 == 0 ? 120 : 255));
    return image;
}

// One way of drawing the picture; name becomes the test's suffix through the naming lambda of
// INSTANTIATE_TEST_SUITE_P.
struct Placement {
    const char* name;
    QTransform transform;
    QRectF target;
    bool smooth;
    double opacity;
    // Set before transform in paint, so it is in window pixels and not moved by the transform.
    QRectF clip; // none when empty
};

// The window as it is painted: a background, then the picture under the painter's state.
QImage paint(const Placement& p, const std::function<void(QPainter&)>& drawPicture) {
    // The opaque background turns any difference in coverage or alpha into a visible colour
    // difference in the result.
    QImage window(120, 140, QImage::Format_ARGB32_Premultiplied);
    window.fill(QColor(30, 90, 160));
    QPainter painter(&window);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, p.smooth);
    painter.setOpacity(p.opacity);
    // The clip is set while the painter still has no transform, so it stays in window pixels.
    if (!p.clip.isEmpty())
        painter.setClipRect(p.clip);
    painter.setTransform(p.transform);
    drawPicture(painter);
    return window;
}

// How many pixels differ, and by at most how much in any channel.
std::string differences(const QImage& a, const QImage& b) {
    // Reads b at a's coordinates, so b must be at least as large; both images come from paint and
    // are 120x140.
    int count = 0;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // d is the largest difference in any single channel; for example, (10,20,30,255)
            // against (12,20,25,255) gives 5.
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            count += d > 0;
            most = std::max(most, d);
        }
    return std::to_string(count) + " pixels differ, by up to " + std::to_string(most);
}

class DeviceImageCacheTest : public testing::TestWithParam<Placement> {};

TEST_P(DeviceImageCacheTest, PaintsWhatTheDirectDrawingPaintsAlsoFromItsKeptCopy) {
    const Placement& p = GetParam();
    // Larger than most targets: shrunk, as the pictures of a double-density screen are.
    const QImage picture = patterned(QSize(130, 220), 1);
    const QImage direct =
        paint(p, [&](QPainter& painter) { painter.drawImage(p.target, picture); });
    DeviceImageCache cache;
    // Three frames give the cache the chance to draw, then keep, then reuse a copy; each frame
    // must equal the direct drawing exactly.
    for (int frame = 0; frame < 3; ++frame) { // drawn, then drawn and kept, then copied
        const QImage cached =
            paint(p, [&](QPainter& painter) { cache.draw(painter, p.target, picture); });
        EXPECT_TRUE(cached == direct) << "frame " << frame << ": " << differences(cached, direct);
        // Called after every frame, so that the next frame can use the copy started in this one.
        DeviceImageCache::finishCopies();
    }
    // A changed picture is drawn anew, not the copy kept of the old one, and then from
    // its own copy.
    QImage changed = picture;
    // Changing one pixel keeps the size and nearly all of the content, so reusing the copy of the
    // old picture would show at (20,30).
    changed.setPixelColor(20, 30, Qt::green);
    const QImage direct2 =
        paint(p, [&](QPainter& painter) { painter.drawImage(p.target, changed); });
    for (int frame = 0; frame < 2; ++frame) {
        const QImage cached =
            paint(p, [&](QPainter& painter) { cache.draw(painter, p.target, changed); });
        EXPECT_TRUE(cached == direct2) << "frame " << frame << ": " << differences(cached, direct2);
        DeviceImageCache::finishCopies();
    }
}

// A copy made ahead of a picture is shown for that picture only, and only where it was made.
TEST(DeviceImageCachePrepared, ShowsOnlyItsOwnPictureInItsOwnPlace) {
    // here is the ShrunkAtAFractionalCorner placement; there moves it by 0.4 units before the 0.92
    // scale, about 0.37 window pixels, so it is a different sub-pixel position.
    const Placement here{
        "here", QTransform(0.92, 0, 0, 0.92, 3.3, 5.71), QRectF(2.5, 1.25, 60, 100), true, 1.0, {}};
    Placement there = here;
    there.transform.translate(0.4, 0);
    const QImage shown = patterned(QSize(114, 166), 1);
    const QImage next = patterned(QSize(114, 166), 2);
    const auto direct = [](const Placement& p, const QImage& picture) {
        return paint(p, [&](QPainter& painter) { painter.drawImage(p.target, picture); });
    };
    DeviceImageCache cache;
    const auto cached = [&](const Placement& p, const QImage& picture) {
        const QImage window =
            paint(p, [&](QPainter& painter) { cache.draw(painter, p.target, picture); });
        DeviceImageCache::finishCopies();
        return window;
    };
    (void)cached(here, shown);
    cache.prepare(next);
    DeviceImageCache::finishCopies();
    // Preparing next must not disturb what is drawn for shown.
    EXPECT_TRUE(cached(here, shown) == direct(here, shown));
    EXPECT_TRUE(cached(here, next) == direct(here, next));
    // The copy of next made for here must not be used at a different sub-pixel position.
    EXPECT_TRUE(cached(there, next) == direct(there, next));
    EXPECT_TRUE(cached(here, next) == direct(here, next));
}

// OutsideTheClip starts at x 80.4, right of the clip's edge at 74, so nothing is drawn.
// PixelForPixel uses whole-pixel offsets at scale 1. InAClipAFractionPastItsLeftEdge halves the
// whole 130x220 picture into a clip that starts a quarter pixel in.
INSTANTIATE_TEST_SUITE_P(
    Placements, DeviceImageCacheTest,
    testing::Values(Placement{"ShrunkAtAFractionalCorner",
                              QTransform(0.92, 0, 0, 0.92, 3.3, 5.71),
                              QRectF(2.5, 1.25, 60, 100),
                              true,
                              1.0,
                              {}},
                    Placement{"ShrunkAndClipped", QTransform(0.92, 0, 0, 0.92, 3.3, 5.71),
                              QRectF(2.5, 1.25, 60, 100), true, 1.0, cut},
                    Placement{"InAClipAFractionPastItsLeftEdge", QTransform(0.5, 0, 0, 0.5, 0, 3),
                              QRectF(0, 0, 130, 220), true, 1.0, QRectF(0.25, 0, 119.5, 140)},
                    Placement{"HalvedFromDoubleDensity",
                              QTransform::fromScale(0.46, 0.46),
                              QRectF(10, 20, 114, 166),
                              true,
                              1.0,
                              {}},
                    Placement{"StretchedUnevenlyAndClipped", QTransform(1.3, 0, 0, 0.7, -4.2, 9.9),
                              QRectF(0, 0, 80, 120), true, 1.0, cut},
                    Placement{"ShrunkUnevenlyAndClippedOnAllSides",
                              QTransform(0.7, 0, 0, 0.55, -6.35, 2.2), QRectF(0, -10, 80, 250),
                              true, 1.0, cut},
                    Placement{"OutsideTheClip", QTransform(0.92, 0, 0, 0.92, 80.4, 0.5),
                              QRectF(0, 0, 40, 60), true, 1.0, cut},
                    Placement{"FadedWithoutSmoothing",
                              QTransform(0.81, 0, 0, 0.81, 7.5, 0.5),
                              QRectF(1, 1, 70, 90),
                              false,
                              0.6,
                              {}},
                    Placement{"UnscaledAtAFractionalCorner", QTransform::fromTranslate(12.5, 8.25),
                              QRectF(3, 4, 130, 220), true, 1.0, cut},
                    Placement{"PixelForPixel", QTransform::fromTranslate(12, 8),
                              QRectF(3, 4, 130, 220), true, 1.0, cut},
                    Placement{"QuarterTurnedAtAFractionalCorner",
                              QTransform().translate(110.4, 3.3).rotate(90).scale(0.9, 0.8),
                              QRectF(2.5, 1.25, 60, 100),
                              true,
                              1.0,
                              {}},
                    Placement{"ThreeQuartersTurnedAndClipped",
                              QTransform().translate(5.7, 130.2).rotate(270).scale(0.85, 0.95),
                              QRectF(0, 0, 50, 80), true, 1.0, cut},
                    Placement{"Turned",
                              QTransform().rotate(17).scale(0.9, 0.9),
                              QRectF(20, 0, 60, 90),
                              true,
                              1.0,
                              {}}),
    [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

} // namespace
