#pragma once

#include <cstdint>
#include <vector>

// Seeded cellular (Worley) noise: one jittered feature point per unit cell,
// tiled with a fixed period (a power of two). Leather grain and stone grains are built from
// the distances to the nearest and second-nearest point.
class CellNoise {
public:
    struct Distances {
        float nearest;
        float second;
        float towardX; // from the sample to the nearest point
        float towardY;
    };

    CellNoise(std::uint32_t seed, int period);

    [[nodiscard]] Distances distances(float x, float y) const;

private:
    int m_period;
    int m_mask;
    std::vector<float> m_pointX;
    std::vector<float> m_pointY;
};
