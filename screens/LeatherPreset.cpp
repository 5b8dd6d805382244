/*
 * Holds the recolouring of the leather colours that have images of their own and maps a setting
 * value to one of them. Every other value, inside or outside the table, falls back to the default
 * leather. It also derives the stitching shadow's opacity from the leather's lightness adjustment.
 */
#include "LeatherPreset.h"

#include <algorithm>
#include <array>

namespace {

// Turns degrees into the 0..1 hue scale of ThemeColor: 180 degrees gives 0.5, 19 degrees about
// 0.053.
constexpr float degrees(float angle) {
    return angle / 360.0F;
}

const LeatherPreset defaultLeather{0,
                                   {degrees(19), 0.41F, -0.45F},
                                   {degrees(19), 0.32F, -0.32F},
                                   {degrees(24), 0.22F, 0.07F},
                                   {0.25F, 0.25F, 0.0F}};
const LeatherPreset lightBrownLeather{1,
                                      {degrees(28), 0.25F, 0.13F},
                                      {degrees(28), 0.25F, 0.13F},
                                      {0.1F, 0.25F, 0.02F},
                                      {degrees(24), 0.25F, -0.08F}};
const LeatherPreset mochaLeather{6,
                                 {degrees(28), 0.2F, -0.72F},
                                 {degrees(28), 0.2F, -0.68F},
                                 {degrees(28), 0.15F, -0.29F},
                                 {degrees(28), 0.19F, 0.43F}};

} // namespace

LeatherPreset LeatherPreset::forLeatherColorValue(int value) {
    // Setting values 0..6; the colours between have no images yet.
    static const std::array<const LeatherPreset*, 7> byValue = {
        &defaultLeather, &lightBrownLeather, &defaultLeather, &defaultLeather,
        &defaultLeather, &defaultLeather,    &mochaLeather};
    // Negative values and values of 7 or more return the default leather instead of reading past
    // the table.
    if (value < 0 || value >= static_cast<int>(byValue.size()))
        return defaultLeather;
    return *byValue[static_cast<std::size_t>(value)];
}

float LeatherPreset::stitchingShadowOpacity() const {
    // The fade grows as the lightness falls and is clamped to 0..0.5, so the opacity stays within
    // 0.5..1. Default leather at -0.45 gives 0.3234 and opacity about 0.68; mocha at -0.72 gives
    // about 0.482 and opacity about 0.52; lightness 0.1 or more gives opacity 1.
    const double fade = leather.lightnessAdjustment * -0.588 + 0.0588;
    return static_cast<float>(1.0 - std::min(std::max(fade, 0.0), 0.5));
}
