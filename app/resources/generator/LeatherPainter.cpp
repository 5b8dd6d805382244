/*
 * Paints the organiser's leather and its pocket at double density as grey levels with alpha. Both
 * go through grainImage, which asks a cut function for each pixel's coverage and shading, skips
 * uncovered pixels and shades the rest from grain() and the slowFields mottle and depth. write
 * passes each image to ResourceWriter, which makes the single-density copy by halving.
 */
#include "LeatherPainter.h"

#include "Organiser.h"
#include "ResourceWriter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Scale = 2;         // painted at double density, halved for single
constexpr float CellSize = 6.5f; // pixels at double density

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    // Hermite ease from 0 at edge0 to 1 at edge1, 0.5 midway.
    return t * t * (3.0f - 2.0f * t);
}

QRgb greyPixel(float grey, float alpha) {
    const int g = std::clamp(static_cast<int>(grey * 255.0f + 0.5f), 0, 255);
    const int a = std::clamp(static_cast<int>(alpha * 255.0f + 0.5f), 0, 255);
    return qRgba(g, g, g, a);
}

} // namespace

LeatherPainter::LeatherPainter() : m_mottle(0x1ea7e5u), m_fine(0x5eed01u), m_cells(0xce11u, 256) {}

float LeatherPainter::grain(float x, float y, float mottle, float depth) const {
    // Irregular pebbles: the cell lattice is bent by slow noise.
    const float bend = m_fine.value(x / 37.0f, y / 37.0f) - 0.5f;
    const CellNoise::Distances cell = m_cells.distances(x / CellSize + bend, y / CellSize - bend);
    // crease is 0 where cell.second equals cell.nearest and 1 once they differ by 0.4, so small
    // gaps take the full crease darkening.
    const float crease = smoothstep(0.0f, 0.4f, cell.second - cell.nearest);
    // Each pebble is lit from the top left: brighter where it faces the light.
    const float facing =
        (cell.towardX * 0.6f + cell.towardY * 0.8f) * std::min(cell.nearest * 1.6f, 1.0f);
    const float fine = m_fine.value(x / 1.7f, y / 1.7f) - 0.5f;
    // With mottle, facing, fine and depth at 0, crease 0 gives 0.59 and crease 1 gives 0.64; depth
    // 1 lowers the first to 0.52.
    return 0.64f + 0.07f * mottle + 0.05f * facing - (0.05f + 0.07f * depth) * (1.0f - crease) +
           0.025f * fine;
}

template <typename Cut>
QImage LeatherPainter::grainImage(QSize size, float shift, const Cut& cut) const {
    QImage image(size, QImage::Format_ARGB32);
    const Slow slow = slowFields(size, shift);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const Shading shading = cut(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (shading.alpha <= 0.0f) {
                line[x] = 0u;
                continue;
            }
            const float grey =
                grain(static_cast<float>(x) + shift, static_cast<float>(y) + shift * 0.4f,
                      slow.mottle.at(x, y), slow.depth.at(x, y));
            line[x] = greyPixel((grey + shading.lift) * shading.factor, shading.alpha);
        }
    }
    return image;
}

QImage LeatherPainter::leather() const {
    const QRectF bounds(0, 0, Organiser::Width * Scale, Organiser::Height * Scale);
    const float radius = Organiser::CornerRadius * Scale;
    return grainImage(bounds.size().toSize(), 0.0f, [&](float x, float y) {
        const float d = -static_cast<float>(Organiser::roundedRectDistance(x, y, bounds, radius));
        // The cut edge is burnished darker, with a slight roll before it.
        const float edge = 0.72f + 0.28f * smoothstep(1.0f, 9.0f, d) +
                           0.05f * (smoothstep(5.0f, 9.0f, d) - smoothstep(9.0f, 16.0f, d));
        // Alpha d + 0.5, clamped, gives a one-pixel soft edge, 0.5 on the boundary.
        return Shading{std::clamp(d + 0.5f, 0.0f, 1.0f), edge, 0.0f};
    });
}

QImage LeatherPainter::pocket() const {
    const QRectF rect = Organiser::pocketRect();
    // The organiser rectangle is moved up by the pocket's top, 1080 pixels, so its rounded bottom
    // corners clip the pocket in pocket coordinates.
    const QRectF organiser(0, -rect.top() * Scale, Organiser::Width * Scale,
                           Organiser::Height * Scale);
    const float radius = Organiser::CornerRadius * Scale;
    return grainImage((rect.size() * Scale).toSize(), 911.0f, [&](float x, float y) {
        // pocketEdge works in points, so x is halved and the result doubled.
        const float below = y - static_cast<float>(Organiser::pocketEdge(x / Scale) * Scale);
        const float side =
            -static_cast<float>(Organiser::roundedRectDistance(x, y, organiser, radius));
        const float d = std::min(below, side);
        // A rolled lip catches the light; the leather under it dips into shade.
        const float rolled =
            0.12f * (smoothstep(0.0f, 3.0f, below) - smoothstep(3.0f, 8.0f, below));
        const float edge = 0.74f + 0.26f * smoothstep(0.5f, 6.0f, d);
        // Shade stays 8% darker for the first 8 pixels under the lip and fades out by 40; the lift
        // peaks at 0.12 three pixels below the edge.
        const float shade = 1.0f - 0.08f * (1.0f - smoothstep(8.0f, 40.0f, below));
        return Shading{std::clamp(d + 0.5f, 0.0f, 1.0f), edge * shade, rolled};
    });
}

LeatherPainter::Slow LeatherPainter::slowFields(QSize size, float shift) const {
    return {CoarseField(size.width(), size.height(), 4,
                        [this, shift](float x, float y) {
                            return m_mottle.fractal((x + shift) / 160.0f, y / 160.0f, 3) - 0.5f;
                        }),
            CoarseField(size.width(), size.height(), 4, [this, shift](float x, float y) {
                return m_mottle.value((x + shift) / 23.0f + 40.0f, y / 23.0f);
            })};
}

void LeatherPainter::write(ResourceWriter& writer) const {
    writer.writeFromDoubled(QStringLiteral("leather-raw.png"), leather());
    writer.writeFromDoubled(QStringLiteral("leather-pocket-raw.png"), pocket());
}
