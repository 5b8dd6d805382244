#pragma once

#include <array>
#include <cstdint>

// Seeded 2-D value noise with fractal sums. The lattice comes from a fixed
// seed, so the same seed always paints the same texture on every machine.
class ValueNoise {
public:
    explicit ValueNoise(std::uint32_t seed);

    // Smoothly interpolated lattice noise in 0..1. Inline: it is called
    // several times for every pixel of the large textures.
    [[nodiscard]] float value(float x, float y) const {
        const int ix = static_cast<int>(x) - (x < 0.0f ? 1 : 0);
        const int iy = static_cast<int>(y) - (y < 0.0f ? 1 : 0);
        float tx = x - static_cast<float>(ix);
        float ty = y - static_cast<float>(iy);
        tx = tx * tx * (3.0f - 2.0f * tx);
        ty = ty * ty * (3.0f - 2.0f * ty);
        const float a = lattice(ix, iy);
        const float b = lattice(ix + 1, iy);
        const float c = lattice(ix, iy + 1);
        const float d = lattice(ix + 1, iy + 1);
        const float top = a + (b - a) * tx;
        const float bottom = c + (d - c) * tx;
        return top + (bottom - top) * ty;
    }
    // Sum of octaves, normalised back to 0..1.
    [[nodiscard]] float fractal(float x, float y, int octaves, float gain = 0.5f) const;

private:
    [[nodiscard]] float lattice(int x, int y) const {
        return m_values[m_perm[(m_perm[x & 255] + y) & 511]];
    }

    std::array<std::uint8_t, 512> m_perm{};
    std::array<float, 256> m_values{};
};
