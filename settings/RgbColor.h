#pragma once

#include <cstdint>

// A colour as three bytes; always derived from an HslColor, never stored.
struct RgbColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};
