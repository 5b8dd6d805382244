/*
 * Serialises an HslColor as the raw bit patterns of its three floats. It converts the colour to
 * bytes with the usual HSL-to-RGB scheme: q and p are the top and bottom of the channel range, and
 * red, green and blue read the same ramp at hues offset by +1/3, 0 and -1/3 of a turn.
 */
#include "HslColor.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr double OneSixth = 1.0 / 6.0;
constexpr double OneThird = 1.0 / 3.0;
constexpr double TwoThirds = 2.0 / 3.0;

// The hue of one channel, shifted and wrapped once into 0..1.
float channelHue(float hue, double offset) {
    // One wrap is enough for a hue in 0..1 with offsets of ±1/3. For example, 0.9 + 1/3 = 1.233
    // wraps to 0.233.
    auto t = static_cast<float>(static_cast<double>(hue) + offset);
    if (t < 0.0F) {
        t += 1.0F;
    }
    if (t > 1.0F) {
        t -= 1.0F;
    }
    return t;
}

// The ramp rises from p to q over the first sixth, holds q until a half, and falls back to p by
// two thirds. For example, p = 0, q = 1, t = 1/12 gives 0.5.
float channelValue(float p, float q, float t) {
    const float span = q - p;
    double c = 0.0;
    if (t < OneSixth) {
        c = p + t * (span * 6.0);
    } else if (t < 0.5F) {
        c = q;
    } else if (t < TwoThirds) {
        c = p + ((TwoThirds - t) * span) * 6.0;
    } else {
        c = p;
    }
    return static_cast<float>(c);
}

// c × 255 truncated toward zero. Components read from foreign data can be far out of range or
// NaN; they saturate instead of reaching an undefined conversion.
std::uint8_t channelByte(float c) {
    const float scaled = c * 255.0F;
    // Written as a negated comparison so that NaN, which fails every comparison, lands here.
    if (!(scaled > 0.0F)) {
        return 0;
    }
    return static_cast<std::uint8_t>(std::min(scaled, 255.0F));
}

} // namespace

QByteArray HslColor::toData() const {
    const std::array<float, 3> fields{hue, saturation, lightness};
    // The record is zero-filled to its full size. The fields then go at offsets 0, 4 and 8.
    QByteArray data(RecordSize, '\0');
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::uint32_t bits = 0;
        // memcpy moves the float's bits into an integer without aliasing the two types.
        std::memcpy(&bits, &fields[i], sizeof bits);
        qToLittleEndian(bits, data.data() + i * sizeof bits);
    }
    return data;
}

HslColor HslColor::fromData(const QByteArray& data, const HslColor& base) {
    // Starting from the base's own record means short data keeps the base's later fields. For
    // example, 4 bytes replace only the hue; bytes past 12 are ignored.
    QByteArray record = base.toData();
    const auto covered = std::min<qsizetype>(data.size(), RecordSize);
    std::memcpy(record.data(), data.constData(), static_cast<std::size_t>(covered));
    std::array<float, 3> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto bits = qFromLittleEndian<std::uint32_t>(record.constData() + i * 4);
        std::memcpy(&fields[i], &bits, sizeof bits);
    }
    return HslColor{fields[0], fields[1], fields[2]};
}

HslColor HslColor::fromData(const QByteArray& data) {
    return fromData(data, HslColor{});
}

bool HslColor::isValid() const {
    return hue >= 0.0F;
}

RgbColor HslColor::toRgbColor() const {
    const float h = hue;
    const float s = saturation;
    const float l = lightness;
    // Zero saturation is grey, so the hue is not read.
    if (s == 0.0F) {
        const std::uint8_t grey = channelByte(l);
        return RgbColor{grey, grey, grey};
    }
    // With l = 0.25 and s = 0.5: q = 0.375 and p = 0.125. With l = 0.75 and s = 0.5: q = 0.875 and
    // p = 0.625.
    const float q = l < 0.5F ? l * (s + 1.0F) : (s + l) - s * l;
    const auto p = static_cast<float>(2.0 * l - q);
    return RgbColor{channelByte(channelValue(p, q, channelHue(h, OneThird))),
                    channelByte(channelValue(p, q, channelHue(h, 0.0))),
                    channelByte(channelValue(p, q, channelHue(h, -OneThird)))};
}
