/*
 * Maps texture setting values to shown textures and image names, and leather colours to textures,
 * through fixed tables whose lookups are bounds-checked and fall back to the default wood.
 */
#include "BackgroundTexture.h"

#include <array>
#include <cstddef>

namespace {

// The leather value that keeps the current texture.
constexpr int CustomLeatherColor = 11;

// Any value outside the table, negative or at least N, gives `otherwise`; in a 6-entry table both
// 6 and -1 do.
template <std::size_t N> int lookUp(const std::array<int, N>& table, int value, int otherwise) {
    if (value < 0 || value >= static_cast<int>(N))
        return otherwise;
    return table[static_cast<std::size_t>(value)];
}

} // namespace

int BackgroundTexture::shownTexture(int value) {
    // Only values 1 and 5 show their own texture; value 3, for example, shows DefaultWood.
    static constexpr std::array<int, 6> shown = {DefaultWood, ReclaimedElm, DefaultWood,
                                                 DefaultWood, DefaultWood,  CrackedStone};
    return lookUp(shown, value, DefaultWood);
}

QString BackgroundTexture::imageName(int shownTexture) {
    switch (shownTexture) {
    case ReclaimedElm:
        return QStringLiteral("background-reclaimed-elm.jpg");
    case CrackedStone:
        return QStringLiteral("background-cracked-stone.jpg");
    default:
        return QStringLiteral("background-default-wood.jpg");
    }
}

// Custom returns nothing before the table is read; a value such as 12 or -1 gives DefaultWood.
std::optional<int> BackgroundTexture::textureForLeatherColorValue(int leatherValue) {
    if (leatherValue == CustomLeatherColor)
        return std::nullopt;
    // Leather colour values 0..10 ("Default Color" .. "Green").
    static constexpr std::array<int, 11> matching = {0, 5, 2, 1, 2, 1, 5, 4, 3, 0, 5};
    return lookUp(matching, leatherValue, DefaultWood);
}
