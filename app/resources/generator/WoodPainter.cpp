/*
 * Paints a background of wooden planks at double density and hands it to writeFromDoubled. The
 * constructor lays out the planks from top to bottom using the seed, each with its own tone, ring
 * offset, end joint and knot. paint walks the rows, picks the plank under each row, asks woodAt
 * for a darkness of 0..1.4, and mixes light towards dark, greying streaks for weathered wood.
 * write adds nail heads only when weathering is above zero. The two presets differ only in their
 * Settings.
 */
#include "WoodPainter.h"

#include "CoarseField.h"
#include "ResourceWriter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr int Scale = 2;

float unit(std::mt19937& rng) {
    return static_cast<float>(rng()) / 4294967295.0f;
}

// Clamped Hermite ramp: 0 up to edge0, 1 from edge1, smooth in between.
float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Rounds to the nearest integer and clamps to 0..255. A t above 1 runs past b: for 196 towards 118
// at t = 1.4 it gives 87.
int mix(int a, int b, float t) {
    return std::clamp(static_cast<int>(static_cast<float>(a) +
                                       (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f),
                      0, 255);
}

} // namespace

// m_settings is declared before the noises, so its seed is already set when they are built. The
// XOR gives m_fibre a seed different from m_warp's.
WoodPainter::WoodPainter(Settings settings)
    : m_settings(std::move(settings)), m_warp(m_settings.seed),
      m_fibre(m_settings.seed ^ 0x9e3779b9u) {
    std::mt19937 rng(m_settings.seed);
    const float height = static_cast<float>(m_settings.plankHeight * Scale);
    // The first top lies up to half a plank above row 0, so the top seam moves with the seed. The
    // loop stops only once a top reaches the image height, so the last plank runs past the bottom.
    // With the default 118 points, planks are about 201..271 pixels tall.
    for (float top = -unit(rng) * height * 0.5f; top < Height * Scale;) {
        const float bottom = top + height * (0.85f + 0.3f * unit(rng));
        // Braced initialisers are evaluated left to right, so the draws always land in this order:
        // tone ±toneSpread/2, ring offset 0..100, joint at 15..85% of the width, knot x anywhere,
        // knot y 30..70% down the plank, knot size 10..24 points.
        m_planks.push_back({top, bottom, (unit(rng) - 0.5f) * m_settings.toneSpread,
                            unit(rng) * 100.0f, (0.15f + 0.7f * unit(rng)) * Width * Scale,
                            unit(rng) * Width * Scale,
                            top + (0.3f + 0.4f * unit(rng)) * (bottom - top),
                            (10.0f + 14.0f * unit(rng)) * Scale});
        top = bottom;
    }
}

WoodPainter WoodPainter::defaultWood() {
    // The fields follow Settings order; a weathering of 0 turns off both the grey streaks and the
    // nails.
    return WoodPainter({QStringLiteral("background-default-wood.jpg"), 0x600du,
                        QColor(196, 138, 84), QColor(118, 70, 36), 118, 0.16f, 0.0f});
}

WoodPainter WoodPainter::reclaimedElm() {
    return WoodPainter({QStringLiteral("background-reclaimed-elm.jpg"), 0xe1au,
                        QColor(172, 150, 124), QColor(92, 76, 60), 92, 0.34f, 1.0f});
}

float WoodPainter::woodAt(float x, float y, const Plank& plank, float warp, float mottle) const {
    // Boards joined end to end: the second board's rings are shifted.
    const bool second = x > plank.joint;
    const float offset = plank.ringOffset + (second ? 37.0f : 0.0f);
    const float kx = x - plank.knotX;
    const float ky = y - plank.knotY;
    // 1 at the knot's centre, falling to half where 0.15 kx² + ky² equals the size squared. The
    // 0.15 stretches the knot about 2.6 times along the grain.
    const float knot = plank.knotSize * plank.knotSize /
                       (kx * kx * 0.15f + ky * ky + plank.knotSize * plank.knotSize);
    // A ring every 11 pixels down the plank. The warp shifts it by up to ±15 pixels, and the knot
    // pushes rings up above its centre and down below it.
    const float rings =
        (y + 30.0f * warp + knot * 40.0f * (ky < 0 ? -1.0f : 1.0f)) / 11.0f + offset;
    const float ring = rings - std::floor(rings);
    // The dark late wood fills each ring from about 0.55 to 1.0 of its period, with soft edges.
    const float late = smoothstep(0.55f, 0.8f, ring) * (1.0f - smoothstep(0.85f, 1.0f, ring));
    const float fibre = m_fibre.value(x / 90.0f, y / 1.3f) - 0.5f;
    float darkness =
        0.25f + 0.45f * late + 0.35f * fibre + 0.35f * mottle + plank.tone + 0.6f * knot * knot;
    // Seams: a dark gap with a bevelled edge on each board.
    const float toEdge = std::min({y - plank.top, plank.bottom - y, std::abs(x - plank.joint)});
    darkness += 0.9f * (1.0f - smoothstep(0.0f, 3.0f, toEdge)) -
                0.12f * (smoothstep(2.0f, 4.0f, toEdge) - smoothstep(4.0f, 8.0f, toEdge));
    return std::clamp(darkness, 0.0f, 1.4f);
}

QImage WoodPainter::paint() const {
    QImage image(Width * Scale, Height * Scale, QImage::Format_RGB32);
    const QColor light = m_settings.light;
    const QColor dark = m_settings.dark;
    const int width = image.width();
    const int height = image.height();
    // Both fields read m_warp, and the +50 shift makes the mottle come from a different area of
    // it.
    const CoarseField warp(width, height, 4, [this](float x, float y) {
        return m_warp.fractal(x / 700.0f, y / 90.0f, 3) - 0.5f;
    });
    const CoarseField mottle(width, height, 4, [this](float x, float y) {
        return m_warp.fractal(x / 260.0f + 50.0f, y / 40.0f, 2) - 0.5f;
    });
    const CoarseField weather(width, height, 4, [this](float x, float y) {
        return m_settings.weathering > 0.0f ? m_fibre.fractal(x / 300.0f, y / 12.0f, 2) : 0.0f;
    });
    std::size_t index = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto fy = static_cast<float>(y);
        // Rows only go down, so the index only moves forward. The guard keeps the last plank for
        // rows past its bottom, and the constructor always adds at least one plank.
        while (index + 1 < m_planks.size() && fy >= m_planks[index].bottom)
            ++index;
        const Plank& plank = m_planks[index];
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const auto fx = static_cast<float>(x);
            const float t = woodAt(fx, fy, plank, warp.at(x, y), mottle.at(x, y));
            int r = mix(light.red(), dark.red(), t);
            int g = mix(light.green(), dark.green(), t);
            int b = mix(light.blue(), dark.blue(), t);
            if (m_settings.weathering > 0.0f) {
                // Sun-greyed streaks along the grain.
                const float grey =
                    m_settings.weathering * 0.45f * smoothstep(0.45f, 0.8f, weather.at(x, y));
                // The grey is the channel average plus 10, so the streaks also lighten a little;
                // the pixel mixes towards it by up to 0.45 of the weathering.
                const int level = (r + g + b) / 3 + 10;
                r = mix(r, level, grey);
                g = mix(g, level, grey);
                b = mix(b, level, grey);
            }
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

void WoodPainter::paintNails(QImage& image) const {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Plank& plank : m_planks) {
        const float middle = (plank.top + plank.bottom) / 2;
        // Four nails per plank, 18 points either side of the joint and 20 points above and below
        // the middle. Each has a faint 4.5-point stain under a dark 2.2-point head.
        for (float x : {plank.joint - 18.0f * Scale, plank.joint + 18.0f * Scale}) {
            for (float y : {middle - 20.0f * Scale, middle + 20.0f * Scale}) {
                painter.setBrush(QColor(60, 44, 30, 90));
                painter.drawEllipse(QPointF(x, y), 4.5 * Scale, 4.5 * Scale);
                painter.setBrush(QColor(28, 22, 18));
                painter.drawEllipse(QPointF(x, y), 2.2 * Scale, 2.2 * Scale);
            }
        }
    }
}

void WoodPainter::write(ResourceWriter& writer) const {
    QImage image = paint();
    // Nails go onto the finished doubled image, so they sit over the grain and the seams.
    if (m_settings.weathering > 0.0f)
        paintNails(image);
    writer.writeFromDoubled(m_settings.name, image);
}
