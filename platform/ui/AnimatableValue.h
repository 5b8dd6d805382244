#pragma once

#include "LayerState.h"

#include <variant>

namespace ui {

using AnimatableValue = std::variant<double, QPointF, QRectF, QTransform, QColor>;

// Reads and writes one animatable property of a layer state.
class AnimatableValues {
public:
    [[nodiscard]] static AnimatableValue get(const LayerState& state, LayerProperty property);
    static void set(LayerState& state, LayerProperty property, const AnimatableValue& value);
    // Linear blend at progress t in 0..1; both values hold the same alternative.
    [[nodiscard]] static AnimatableValue interpolate(const AnimatableValue& from,
                                                     const AnimatableValue& to, double t);
};

} // namespace ui
