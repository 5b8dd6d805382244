#pragma once

#include <functional>
#include <vector>

// A slowly varying field sampled on a coarse grid and read back with
// bilinear interpolation: the fractal noise behind mottling and warps costs
// one evaluation per grid point instead of one per pixel.
class CoarseField {
public:
    CoarseField(int width, int height, int step, const std::function<float(float, float)>& field);

    [[nodiscard]] float at(int x, int y) const {
        const int gx = x / m_step;
        const int gy = y / m_step;
        const float tx = static_cast<float>(x - gx * m_step) / static_cast<float>(m_step);
        const float ty = static_cast<float>(y - gy * m_step) / static_cast<float>(m_step);
        const float* row = &m_values[static_cast<std::size_t>(gy * m_columns + gx)];
        const float top = row[0] + (row[1] - row[0]) * tx;
        const float bottom = row[m_columns] + (row[m_columns + 1] - row[m_columns]) * tx;
        return top + (bottom - top) * ty;
    }

private:
    int m_step;
    int m_columns;
    std::vector<float> m_values;
};
