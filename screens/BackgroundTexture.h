#pragma once

#include <QString>

#include <optional>

// The background textures behind the tablet organiser, by the value of the texture setting.
class BackgroundTexture {
public:
    BackgroundTexture() = delete;

    // The texture shown for a setting value: only a few have an image; the others, and
    // values out of range, show the default wood.
    [[nodiscard]] static int shownTexture(int value);
    // The image of a shown texture.
    [[nodiscard]] static QString imageName(int shownTexture);
    // The texture that goes with a leather colour value; none for "Custom", which keeps
    // whatever texture was chosen.
    [[nodiscard]] static std::optional<int> textureForLeatherColorValue(int leatherValue);

    static constexpr int DefaultWood = 0;
    static constexpr int ReclaimedElm = 1;
    static constexpr int CrackedStone = 5;
};
