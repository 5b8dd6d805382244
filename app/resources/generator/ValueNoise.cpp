#include "ValueNoise.h"

#include <numeric>
#include <random>

ValueNoise::ValueNoise(std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::array<std::uint8_t, 256> order{};
    std::iota(order.begin(), order.end(), std::uint8_t{0});
    // Our own Fisher-Yates: std::shuffle's draw sequence is not fixed by the standard.
    for (int i = 255; i > 0; --i) {
        const int j = static_cast<int>(rng() % static_cast<std::uint32_t>(i + 1));
        std::swap(order[i], order[j]);
    }
    for (int i = 0; i < 512; ++i)
        m_perm[i] = order[i & 255];
    for (auto& v : m_values)
        v = static_cast<float>(rng()) / 4294967295.0f;
}

float ValueNoise::fractal(float x, float y, int octaves, float gain) const {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * value(x, y);
        total += amplitude;
        amplitude *= gain;
        // Rotate-free offset between octaves keeps lattice lines from stacking up.
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 31.7f;
    }
    return sum / total;
}
