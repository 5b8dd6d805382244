#pragma once

#include <QRectF>
#include <QSizeF>

namespace ui {

// Which parts of a view's frame stretch when its superview changes size; the platform's
// bit values. A part not named keeps its length.
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1 << 0,
    AutoresizingFlexibleWidth = 1 << 1,
    AutoresizingFlexibleRightMargin = 1 << 2,
    AutoresizingFlexibleTopMargin = 1 << 3,
    AutoresizingFlexibleHeight = 1 << 4,
    AutoresizingFlexibleBottomMargin = 1 << 5,
};

[[nodiscard]] constexpr AutoresizingMask operator|(AutoresizingMask a, AutoresizingMask b) {
    return static_cast<AutoresizingMask>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class Autoresizing {
public:
    Autoresizing() = delete;

    // The frame a subview takes when its superview's size goes from `oldSize` to
    // `newSize`. Along each axis the change is shared among the flexible parts (margin
    // before, length, margin after) in proportion to their lengths, or equally when
    // they are all zero; with no flexible part the margin after absorbs it.
    [[nodiscard]] static QRectF resizedFrame(const QRectF& frame, AutoresizingMask mask,
                                             const QSizeF& oldSize, const QSizeF& newSize);
};

} // namespace ui
