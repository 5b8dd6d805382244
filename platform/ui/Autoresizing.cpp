/*
 * Resizes a frame one axis at a time, splitting each axis into before-margin, length and
 * after-margin and sharing the size change among the parts the mask marks flexible.
 */
#include "Autoresizing.h"

#include <algorithm>
#include <array>

namespace ui {
namespace {

struct Span {
    double origin;
    double length;
};

// One axis: before-margin, length and after-margin, with which of them may stretch.
Span resizeAxis(Span span, double oldExtent, double newExtent, std::array<bool, 3> flexible) {
    // The after-margin comes from the old extent; it is negative when the view overhangs its
    // superview.
    std::array<double, 3> parts{span.origin, span.length, oldExtent - span.origin - span.length};
    double weight = 0;
    int count = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (flexible[i]) {
            // Negative parts weigh as zero, so an overhang draws no share.
            weight += std::max(0.0, parts[i]);
            ++count;
        }
    }
    // With nothing flexible the frame stays put and the after-margin takes the whole change.
    if (count == 0)
        return span;
    const double delta = newExtent - oldExtent;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Example: origin 10, width 80 in an extent of 100 leaves an after-margin of 10; with
        // width and right margin flexible and a new extent of 190, the weight is 90 and the delta
        // 90, so the width gains 80 (to 160), the margin gains 10 and the origin stays 10. With
        // all flexible parts at zero each gets delta/count.
        if (flexible[i])
            parts[i] += weight > 0 ? delta * std::max(0.0, parts[i]) / weight : delta / count;
    }
    // Only the length is clamped at zero; the origin may go negative.
    return {parts[0], std::max(0.0, parts[1])};
}

bool has(AutoresizingMask mask, AutoresizingMask part) {
    return (mask & part) != 0;
}

} // namespace

QRectF Autoresizing::resizedFrame(const QRectF& frame, AutoresizingMask mask, const QSizeF& oldSize,
                                  const QSizeF& newSize) {
    const Span x =
        resizeAxis({frame.x(), frame.width()}, oldSize.width(), newSize.width(),
                   {has(mask, AutoresizingFlexibleLeftMargin), has(mask, AutoresizingFlexibleWidth),
                    has(mask, AutoresizingFlexibleRightMargin)});
    const Span y =
        resizeAxis({frame.y(), frame.height()}, oldSize.height(), newSize.height(),
                   {has(mask, AutoresizingFlexibleTopMargin), has(mask, AutoresizingFlexibleHeight),
                    has(mask, AutoresizingFlexibleBottomMargin)});
    return QRectF(x.origin, y.origin, x.length, y.length);
}

} // namespace ui
