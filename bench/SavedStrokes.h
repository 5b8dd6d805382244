#pragma once

#include <QPointF>

#include <cmath>
#include <vector>

inline constexpr int kPointsPerStroke = 100; // 99 positions and the break

// Wavy strokes across the notes' paper, one below the other, each ending in a break.
inline std::vector<QPointF> savedStrokes(int strokes) {
    std::vector<QPointF> points;
    points.reserve(std::size_t(strokes) * kPointsPerStroke);
    for (int s = 0; s < strokes; ++s) {
        const double y = 20 + (s % 54) * 10;
        for (int i = 0; i < kPointsPerStroke - 1; ++i)
            points.emplace_back(10 + i * 2.5, y + 4 * std::sin(i / 4.0 + s));
        points.emplace_back(0, 0);
    }
    return points;
}
