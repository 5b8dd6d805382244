#pragma once

#include <cstdint>

// Recolours a theme image: every pixel keeps its alpha and its grey level, the grey level
// is shifted lighter or darker by a lightness adjustment (-1..1), and the pixel takes a
// fixed hue and saturation (0..1).
class ImageColorizer {
public:
    // Recolours a buffer of premultiplied pixels in place; bytes alpha, red, green, blue,
    // rows packed (4 × width bytes each). Pixels with alpha 0 are left as they are and
    // no alpha byte changes.
    static void colorizePixels(std::uint8_t* buffer, int width, int height, float hue,
                               float saturation, float lightnessAdjustment);
};
