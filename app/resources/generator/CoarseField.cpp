/*
 * The field is sampled once per step on a grid two larger than width/step by height/step, so at's
 * bilinear read of the next grid point stays inside the grid.
 */
#include "CoarseField.h"

CoarseField::CoarseField(int width, int height, int step,
                         const std::function<float(float, float)>& field)
    : m_step(step), m_columns(width / step + 2) {
    const int rows = height / step + 2;
    m_values.resize(static_cast<std::size_t>(m_columns * rows));
    for (int gy = 0; gy < rows; ++gy) {
        for (int gx = 0; gx < m_columns; ++gx)
            m_values[static_cast<std::size_t>(gy * m_columns + gx)] =
                field(static_cast<float>(gx * step), static_cast<float>(gy * step));
    }
}
