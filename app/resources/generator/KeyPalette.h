#pragma once

#include <QColor>
#include <QString>

// One colour per key group, so every keypad reads the same way:
// digits white, functions graphite, modes blue, operators orange,
// clearing red, memory green.
enum class KeyColour { White, Grey, Blue, Orange, Red, Green };

struct KeyColours {
    QColor top;
    QColor bottom;
    QColor edge;
    QColor glyph;
};

class KeyPalette {
public:
    [[nodiscard]] static KeyColours colours(KeyColour colour, bool lit);
    [[nodiscard]] static QString name(KeyColour colour);
    // The glyph colour on a lit (active) key.
    [[nodiscard]] static QColor litGlyph();
};
