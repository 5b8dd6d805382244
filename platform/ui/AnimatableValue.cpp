/*
 * Reads, writes and blends the animatable properties of a LayerState, each carried as one
 * alternative of AnimatableValue. This lets Animator store any property's start and end values the
 * same way and blend them by progress.
 */
#include "AnimatableValue.h"

namespace ui {
namespace {

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

QPointF mix(QPointF a, QPointF b, double t) {
    return {mix(a.x(), b.x(), t), mix(a.y(), b.y(), t)};
}

QRectF mix(const QRectF& a, const QRectF& b, double t) {
    return {mix(a.x(), b.x(), t), mix(a.y(), b.y(), t), mix(a.width(), b.width(), t),
            mix(a.height(), b.height(), t)};
}

// Blends the six affine entries one by one, not an angle or a scale, so a rotation is not
// interpolated as a turn.
QTransform mix(const QTransform& a, const QTransform& b, double t) {
    return {mix(a.m11(), b.m11(), t), mix(a.m12(), b.m12(), t), mix(a.m21(), b.m21(), t),
            mix(a.m22(), b.m22(), t), mix(a.dx(), b.dx(), t),   mix(a.dy(), b.dy(), t)};
}

QColor mix(const QColor& a, const QColor& b, double t) {
    // A clear colour blends as transparent black of the other colour's hue.
    const QColor from = a.isValid() ? a : QColor(b.red(), b.green(), b.blue(), 0);
    const QColor to = b.isValid() ? b : QColor(a.red(), a.green(), a.blue(), 0);
    // From an invalid colour to opaque red, t = 0.5 gives red at alpha 0.5.
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF(), t)),
                            static_cast<float>(mix(from.greenF(), to.greenF(), t)),
                            static_cast<float>(mix(from.blueF(), to.blueF(), t)),
                            static_cast<float>(mix(from.alphaF(), to.alphaF(), t)));
}

} // namespace

AnimatableValue AnimatableValues::get(const LayerState& state, LayerProperty property) {
    switch (property) {
    case LayerProperty::Bounds:
        return state.bounds;
    case LayerProperty::Position:
        return state.position;
    case LayerProperty::Transform:
        return state.transform;
    case LayerProperty::Alpha:
        return state.alpha;
    case LayerProperty::BackgroundColor:
        return state.backgroundColor;
    }
    // Reached only for a value outside the enumerators.
    return state.alpha;
}

void AnimatableValues::set(LayerState& state, LayerProperty property,
                           const AnimatableValue& value) {
    switch (property) {
    case LayerProperty::Bounds:
        state.bounds = std::get<QRectF>(value);
        break;
    case LayerProperty::Position:
        state.position = std::get<QPointF>(value);
        break;
    case LayerProperty::Transform:
        state.transform = std::get<QTransform>(value);
        break;
    case LayerProperty::Alpha:
        state.alpha = std::get<double>(value);
        break;
    case LayerProperty::BackgroundColor:
        state.backgroundColor = std::get<QColor>(value);
        break;
    }
}

AnimatableValue AnimatableValues::interpolate(const AnimatableValue& from,
                                              const AnimatableValue& to, double t) {
    // The alternative held by `from` picks the mix overload; std::get throws
    // std::bad_variant_access if `to` holds a different one.
    return std::visit(
        [&](const auto& a) -> AnimatableValue {
            using T = std::decay_t<decltype(a)>;
            return mix(a, std::get<T>(to), t);
        },
        from);
}

} // namespace ui
