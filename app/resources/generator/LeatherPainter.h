#pragma once

#include "CellNoise.h"
#include "CoarseField.h"
#include "ValueNoise.h"

#include <QImage>

class ResourceWriter;

// The organiser's leather and its pocket as grey levels with alpha: they are
// recoloured at run time, so only lightness and shape are painted here. The
// grain is pebbled: small domed cells with darker creases between them, over
// a slow mottling.
class LeatherPainter {
public:
    LeatherPainter();

    void write(ResourceWriter& writer) const;

private:
    // Mottling and crease depth change slowly: sampled coarsely.
    struct Slow {
        CoarseField mottle;
        CoarseField depth;
    };

    [[nodiscard]] Slow slowFields(QSize size, float shift) const;
    [[nodiscard]] float grain(float x, float y, float mottle, float depth) const;
    // How one pixel is cut and shaded: its coverage, then grey := (grain + lift) * factor.
    struct Shading {
        float alpha;
        float factor;
        float lift;
    };

    template <typename Cut>
    [[nodiscard]] QImage grainImage(QSize size, float shift, const Cut& cut) const;
    [[nodiscard]] QImage leather() const;
    [[nodiscard]] QImage pocket() const;

    ValueNoise m_mottle;
    ValueNoise m_fine;
    CellNoise m_cells;
};
