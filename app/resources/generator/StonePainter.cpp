/*
 * Paints a cracked stone slab at double density only, strokes branching cracks over it, and passes
 * the result to writeFromDoubled, which derives the single-density file. The constructor seeds the
 * mottle, speckle and grain noises with fixed values. The cracks use their own fixed-seed
 * generator, so every run paints the same slab. paintSlab must come before paintCracks, because
 * the cracks are drawn onto the finished slab.
 */
#include "StonePainter.h"

#include "CoarseField.h"
#include "ResourceWriter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// All work is in pixels of the doubled image; lengths given in points are multiplied by Scale.
constexpr int Scale = 2;

// Divides by the largest mt19937 output, 2^32 - 1, so the result lies in 0..1 with both ends
// included.
qreal unit(std::mt19937& rng) {
    return static_cast<qreal>(rng()) / 4294967295.0;
}

} // namespace

StonePainter::StonePainter() : m_mottle(0x570e1u), m_speckle(0x570e2u), m_grains(0x570e3u, 128) {}

QImage StonePainter::paintSlab() const {
    // 1536 x 2048 pixels.
    QImage image(Width * Scale, Height * Scale, QImage::Format_RGB32);
    const CoarseField mottles(image.width(), image.height(), 4, [this](float x, float y) {
        // Four octaves over features about 340 pixels wide, shifted to about -0.5..0.5 so the
        // mottle darkens as much as it lightens.
        return m_mottle.fractal(x / 340.0f, y / 340.0f, 4) - 0.5f;
    });
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            const float mottle = mottles.at(x, y);
            const CellNoise::Distances grain = m_grains.distances(fx / 9.0f, fy / 9.0f);
            // One tone per mineral grain: noise read at the grain's own centre.
            const float tone = m_speckle.value((fx / 9.0f + grain.towardX) * 3.1f,
                                               (fy / 9.0f + grain.towardY) * 3.1f) -
                               0.5f;
            const float speck = m_speckle.value(fx / 1.6f, fy / 1.6f);
            // Base 0.58, mottle up to ±0.12, grain tone up to ±0.045, and an edge term capped at
            // 0.02. Rare speckles are then darkened by 0.10 or lightened by 0.06.
            float level = 0.58f + 0.24f * mottle + 0.09f * tone +
                          0.04f * std::min(grain.second - grain.nearest, 0.5f);
            if (speck > 0.88f)
                level -= 0.10f;
            else if (speck < 0.08f)
                level += 0.06f;
            const float warm = 0.5f + mottle; // slight beige where the stone is lighter
            // With level 0.6 and warm 0.5 the channels come out 154, 154 and 150: red is nudged up
            // and blue down as the stone gets lighter. Each value is truncated, then clamped to
            // 0..255.
            const auto channel = [&](float tint) {
                return std::clamp(static_cast<int>((level + tint) * 255.0f), 0, 255);
            };
            line[x] = qRgb(channel(0.015f * warm), channel(0.005f), channel(-0.02f * warm));
        }
    }
    return image;
}

void StonePainter::addCrack(QPainterPath& path, std::mt19937& rng, QPointF start, qreal angle,
                            int steps, int depth) const {
    path.moveTo(start);
    QPointF point = start;
    for (int i = 0; i < steps; ++i) {
        // Jagged steps around a heading that drifts only slowly: cracks run, they do not curl.
        angle += (unit(rng) - 0.5) * 0.3;
        // The heading drifts by at most ±0.15 rad per step, each step deviates ±0.6 rad from it,
        // and a step is 4..13 points long.
        const qreal step = angle + (unit(rng) - 0.5) * 1.2;
        const qreal length = (4.0 + 9.0 * unit(rng)) * Scale;
        point += QPointF(std::cos(step) * length, std::sin(step) * length);
        path.lineTo(point);
        // Branches appear with a 6% chance per step, only up to depth 2. After a branch, moveTo
        // puts the path back at the branch point, since the branch left the current point at its
        // own end. A branch consumes draws from the shared rng and so changes everything drawn
        // after it.
        if (depth < 2 && unit(rng) < 0.06) {
            const qreal turn = (unit(rng) < 0.5 ? -1.0 : 1.0) * (0.5 + 0.6 * unit(rng));
            addCrack(path, rng, point, angle + turn, steps / 3 + 2, depth + 1);
            path.moveTo(point);
        }
    }
}

void StonePainter::paintCracks(QImage& image) const {
    // 11 cracks of 30..70 steps, each 1.3..2.5 points wide.
    std::mt19937 rng(0xc4acu);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 11; ++i) {
        QPainterPath crack;
        const QPointF start(unit(rng) * image.width(), unit(rng) * image.height());
        const qreal angle = unit(rng) * 2 * std::numbers::pi;
        addCrack(crack, rng, start, angle, 30 + static_cast<int>(unit(rng) * 40), 0);
        const qreal width = (1.3 + 1.2 * unit(rng)) * Scale;
        painter.setBrush(Qt::NoBrush);
        // A chipped, lighter rim, the shade inside the crack, then its dark floor.
        painter.setPen(QPen(QColor(230, 228, 222, 45), width * 3.2, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        // Strokes go from widest to narrowest: the light rim, offset down and right, then the
        // shade, then the dark floor on top.
        painter.drawPath(crack.translated(0.8 * Scale, 0.8 * Scale));
        painter.setPen(
            QPen(QColor(0, 0, 0, 80), width * 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(crack);
        painter.setPen(
            QPen(QColor(44, 41, 38, 230), width * 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(crack);
    }
}

void StonePainter::write(ResourceWriter& writer) const {
    QImage image = paintSlab();
    paintCracks(image);
    // Only the doubled image is painted; the writer makes the single-density one from it.
    writer.writeFromDoubled(QStringLiteral("background-cracked-stone.jpg"), image);
}
