/*
 * Per-block animation settings: the easing of progress, and whether a change starts from its model
 * value or its shown value.
 */
#pragma once

namespace ui {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

enum class AnimationStart { FromModelValue, FromCurrentState };

struct AnimationOptions {
    AnimationCurve curve = AnimationCurve::EaseInOut;
    AnimationStart start = AnimationStart::FromModelValue;
};

} // namespace ui
