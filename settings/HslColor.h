#pragma once

#include "RgbColor.h"

#include <QByteArray>

// Hue, saturation and lightness as 32-bit floats (hue as a fraction of a turn). Stored as a
// 12-byte record: the three floats little-endian, in field order, without padding.
struct HslColor {
    static constexpr int RecordSize = 12;

    float hue = -1.0F;
    float saturation = -1.0F;
    float lightness = -1.0F;

    // The stored record.
    [[nodiscard]] QByteArray toData() const;
    // The base overwritten by the first 12 bytes of data; shorter data fills only the
    // fields it covers.
    [[nodiscard]] static HslColor fromData(const QByteArray& data, const HslColor& base);
    // The same over no colour, (-1, -1, -1).
    [[nodiscard]] static HslColor fromData(const QByteArray& data);

    // True when the hue marks a stored colour (not below 0, not NaN).
    [[nodiscard]] bool isValid() const;
    // The colour in bytes; callers check isValid first where no colour may be stored.
    [[nodiscard]] RgbColor toRgbColor() const;

    friend bool operator==(const HslColor&, const HslColor&) = default;
};

static_assert(sizeof(HslColor) == HslColor::RecordSize, "HslColor must have no padding");
