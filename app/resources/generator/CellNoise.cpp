/*
 * Builds a table of one jittered point per cell of a period-by-period grid from a seeded Mersenne
 * Twister. distances then checks the 3 by 3 cells around a sample, wrapping cell indices so the
 * noise repeats every period units.
 */
#include "CellNoise.h"

#include <QtGlobal>

#include <cmath>
#include <random>

CellNoise::CellNoise(std::uint32_t seed, int period) : m_period(period), m_mask(period - 1) {
    Q_ASSERT(period > 0 && (period & (period - 1)) == 0);
    std::mt19937 rng(seed);
    const auto count = static_cast<std::size_t>(period) * static_cast<std::size_t>(period);
    m_pointX.resize(count);
    m_pointY.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each coordinate lies between 0.1 and 0.9 of its cell, which keeps the points off the
        // cell borders.
        m_pointX[i] = 0.1f + 0.8f * (static_cast<float>(rng()) / 4294967295.0f);
        m_pointY[i] = 0.1f + 0.8f * (static_cast<float>(rng()) / 4294967295.0f);
    }
}

CellNoise::Distances CellNoise::distances(float x, float y) const {
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    // Squared distances are compared. 9 exceeds any squared distance within the 3 by 3
    // neighbourhood, so the first point checked always replaces it.
    float nearest = 9.0f;
    float second = 9.0f;
    float towardX = 0.0f;
    float towardY = 0.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx;
            const int gy = cy + dy;
            // The mask also wraps negative indices, which works only because the period is a power
            // of two: with period 4, cell -1 becomes 3.
            const int wx = gx & m_mask;
            const int wy = gy & m_mask;
            const auto index = static_cast<std::size_t>(wy * m_period + wx);
            const float px = static_cast<float>(gx) + m_pointX[index] - x;
            const float py = static_cast<float>(gy) + m_pointY[index] - y;
            const float d = px * px + py * py;
            if (d < nearest) {
                second = nearest;
                nearest = d;
                towardX = px;
                towardY = py;
            } else if (d < second) {
                second = d;
            }
        }
    }
    return {std::sqrt(nearest), std::sqrt(second), towardX, towardY};
}
