#include "ImageColorizer.h"

#include <HslColor.h>
#include <RgbColor.h>

#include <array>
#include <cstddef>

namespace {

constexpr int PixelBytes = 4;
constexpr std::uint8_t OpaqueAlpha = 255;

// Colours already worked out for opaque pixels, by the integer part of their grey level.
// An entry whose red byte is 0 counts as empty, so such colours are worked out each time.
using ColorCache = std::array<RgbColor, 256>;

// The grey level of the stored (premultiplied) bytes, 0..255.
double greyLevel(const std::uint8_t* pixel) {
    return pixel[1] * 0.3 + pixel[2] * 0.59 + pixel[3] * 0.11;
}

float opaqueLightness(float grey, float adjustment) {
    const double g = grey / 255.0;
    return static_cast<float>(adjustment > 0.0F ? g + adjustment * (1.0 - g)
                                                : g + adjustment * g);
}

// The adjustment is weakened by the pixel's coverage, which keeps soft edges soft.
float translucentLightness(double grey, std::uint8_t alpha, float adjustment) {
    const double g = static_cast<float>(grey / 255.0);
    const double coverage = alpha / 255.0;
    return static_cast<float>(adjustment > 0.0F ? g + adjustment * (coverage * (1.0 - g))
                                                : g + adjustment * (coverage * g));
}

void setColor(std::uint8_t* pixel, const RgbColor& color) {
    pixel[1] = color.red;
    pixel[2] = color.green;
    pixel[3] = color.blue;
}

} // namespace

void ImageColorizer::colorizePixels(std::uint8_t* buffer, int width, int height, float hue,
                                    float saturation, float lightnessAdjustment) {
    if (buffer == nullptr || width <= 0 || height <= 0) {
        return;
    }
    ColorCache cache{};
    const std::size_t size = std::size_t(width) * std::size_t(height) * PixelBytes;
    for (std::uint8_t* pixel = buffer; pixel != buffer + size; pixel += PixelBytes) {
        const std::uint8_t alpha = pixel[0];
        if (alpha == 0) {
            continue;
        }
        const double grey = greyLevel(pixel);
        if (alpha != OpaqueAlpha) {
            const float lightness = translucentLightness(grey, alpha, lightnessAdjustment);
            setColor(pixel, HslColor{hue, saturation, lightness}.toRgbColor());
            continue;
        }
        const auto opaqueGrey = static_cast<float>(grey);
        RgbColor& cached = cache[static_cast<std::size_t>(opaqueGrey)];
        if (cached.red == 0) {
            const float lightness = opaqueLightness(opaqueGrey, lightnessAdjustment);
            cached = HslColor{hue, saturation, lightness}.toRgbColor();
        }
        setColor(pixel, cached);
    }
}
