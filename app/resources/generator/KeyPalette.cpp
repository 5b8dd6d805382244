/*
 * Maps each colour group to four colours (face gradient top and bottom, skirt edge and glyph) and
 * to the word used in image names. A lit key brightens only the face colours and swaps in the lit
 * glyph colour.
 */
#include "KeyPalette.h"

namespace {

// Entries are listed in KeyColours field order: top, bottom, edge, glyph.
KeyColours base(KeyColour colour) {
    switch (colour) {
    case KeyColour::White:
        return {QColor(0xf4, 0xf2, 0xec), QColor(0xd9, 0xd5, 0xcb), QColor(0xa8, 0xa3, 0x9a),
                QColor(0x2a, 0x2a, 0x2c)};
    case KeyColour::Grey:
        return {QColor(0x6a, 0x6e, 0x76), QColor(0x44, 0x47, 0x4e), QColor(0x26, 0x28, 0x2c),
                QColor(0xf4, 0xf4, 0xf2)};
    case KeyColour::Blue:
        return {QColor(0x4f, 0x8c, 0xd6), QColor(0x2b, 0x5e, 0xa6), QColor(0x1a, 0x3b, 0x6c),
                QColor(0xf6, 0xf8, 0xfc)};
    case KeyColour::Orange:
        return {QColor(0xf6, 0xa4, 0x3c), QColor(0xdc, 0x76, 0x16), QColor(0x99, 0x4c, 0x0a),
                QColor(0xff, 0xff, 0xff)};
    case KeyColour::Red:
        return {QColor(0xdc, 0x5a, 0x4e), QColor(0xae, 0x33, 0x2a), QColor(0x70, 0x1c, 0x16),
                QColor(0xff, 0xff, 0xff)};
    case KeyColour::Green:
        return {QColor(0x5c, 0x9a, 0x78), QColor(0x3a, 0x6c, 0x52), QColor(0x22, 0x43, 0x32),
                QColor(0xf4, 0xfa, 0xf6)};
    }
    // A value outside the enum gets default-constructed, invalid colours.
    return {};
}

} // namespace

KeyColours KeyPalette::colours(KeyColour colour, bool lit) {
    KeyColours c = base(colour);
    if (lit) {
        // lighter(135) and lighter(140) brighten the face; the edge is left as is, so a lit key's
        // skirt matches the unlit one.
        c.top = c.top.lighter(135);
        c.bottom = c.bottom.lighter(140);
        c.glyph = litGlyph();
    }
    return c;
}

QString KeyPalette::name(KeyColour colour) {
    switch (colour) {
    case KeyColour::White:
        return QStringLiteral("White");
    case KeyColour::Grey:
        return QStringLiteral("Grey");
    case KeyColour::Blue:
        return QStringLiteral("Blue");
    case KeyColour::Orange:
        return QStringLiteral("Orange");
    case KeyColour::Red:
        return QStringLiteral("Red");
    case KeyColour::Green:
        return QStringLiteral("Green");
    }
    // A value outside the enum gives an empty string.
    return {};
}

QColor KeyPalette::litGlyph() {
    return QColor(0xff, 0xff, 0xff);
}
