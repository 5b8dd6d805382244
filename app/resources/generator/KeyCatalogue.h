#pragma once

#include "KeySpec.h"

#include <vector>

// Every key image of the keypads, with the key sizes of each layout (points):
//   tablet scientific 64 x 48, tablet standard ("bL...") 88 x 64,
//   phone landscape ("bL...-iphone") 54 x 40, phone portrait ("b...-iphone") 74 x 60,
//   compact split screen ("...-Split") 56 x 44.
// Keys without an image of their own get the plain face of their group,
// "bEmpty<Colour>" with the layout's prefix and suffix.
class KeyCatalogue {
public:
    [[nodiscard]] static std::vector<KeySpec> all();

    static constexpr QSizeF TabletScientific{64, 48};
    static constexpr QSizeF TabletStandard{88, 64};
    static constexpr QSizeF PhoneLandscape{54, 40};
    static constexpr QSizeF PhonePortrait{74, 60};
    static constexpr QSizeF Compact{56, 44};

private:
    static void addTabletKeys(std::vector<KeySpec>& keys);
    static void addPhoneKeys(std::vector<KeySpec>& keys);
    static void addCompactKeys(std::vector<KeySpec>& keys);
    static void addPlainFaces(std::vector<KeySpec>& keys, const QString& prefix,
                              const QString& suffix, QSizeF size);
};
