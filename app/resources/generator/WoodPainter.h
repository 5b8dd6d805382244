#pragma once

#include "ValueNoise.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class ResourceWriter;

// Background of horizontal wooden planks (768 x 1024 points, the portrait
// screen; the screen turns it for landscape): growth rings warped by slow
// noise, fine fibres, knots, and the seams between planks. The two woods
// differ only in their settings.
class WoodPainter {
public:
    struct Settings {
        QString name;
        std::uint32_t seed;
        QColor light;
        QColor dark;
        qreal plankHeight; // points
        float toneSpread;  // how much planks differ from each other
        float weathering;  // grey streaks and nail holes of old boards
    };

    explicit WoodPainter(Settings settings);

    [[nodiscard]] static WoodPainter defaultWood();
    [[nodiscard]] static WoodPainter reclaimedElm();

    void write(ResourceWriter& writer) const;

    static constexpr int Width = 768;
    static constexpr int Height = 1024;

private:
    struct Plank {
        float top;
        float bottom;
        float tone;
        float ringOffset;
        float joint; // x of the end joint inside the plank
        float knotX;
        float knotY;
        float knotSize;
    };

    [[nodiscard]] QImage paint() const;
    [[nodiscard]] float woodAt(float x, float y, const Plank& plank, float warp,
                               float mottle) const;
    void paintNails(QImage& image) const;

    Settings m_settings;
    ValueNoise m_warp;
    ValueNoise m_fibre;
    std::vector<Plank> m_planks;
};
