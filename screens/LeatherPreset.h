#pragma once

// What one theme image is recoloured to: a hue and a saturation (0..1) and a lightness
// adjustment (-1..1) that makes its grey levels darker or lighter.
struct ThemeColor {
    float hue = 0.0F;
    float saturation = 0.0F;
    float lightnessAdjustment = 0.0F;

    friend bool operator==(const ThemeColor&, const ThemeColor&) = default;
};

// A leather colour of the tablet organiser: the colours of its four recoloured images.
struct LeatherPreset {
    int number = 0;
    ThemeColor leather;
    ThemeColor pocket;
    ThemeColor stitching;
    ThemeColor settingsRibbon;

    // Only a few leather colours have images of their own; every other setting value
    // ("Custom" included) shows the default leather.
    [[nodiscard]] static LeatherPreset forLeatherColorValue(int value);
    // The stitching shadow's opacity (0.5..1): the darker the leather, the fainter it gets.
    [[nodiscard]] float stitchingShadowOpacity() const;
};
