#pragma once

#include "CellNoise.h"
#include "ValueNoise.h"

#include <QImage>
#include <QPainterPath>

#include <random>

class ResourceWriter;

// "background-cracked-stone.jpg": a weathered grey stone slab (768 x 1024
// points) with mineral grains and speckles, split by branching cracks.
class StonePainter {
public:
    StonePainter();

    void write(ResourceWriter& writer) const;

    static constexpr int Width = 768;
    static constexpr int Height = 1024;

private:
    [[nodiscard]] QImage paintSlab() const;
    void paintCracks(QImage& image) const;
    void addCrack(QPainterPath& path, std::mt19937& rng, QPointF start, qreal angle, int steps,
                  int depth) const;

    ValueNoise m_mottle;
    ValueNoise m_speckle;
    CellNoise m_grains;
};
