#pragma once

#include "KeyPalette.h"

#include <QSizeF>
#include <QString>

// What one key image shows. Full keys carry face and glyph (or only the face
// when the glyph is empty); glyph-only images lie over a separate face.
enum class KeyLook { Full, GlyphOnly };

struct KeySpec {
    QString name;
    QSizeF size; // points
    KeyColour colour = KeyColour::Grey;
    QString glyph; // KeyGlyph markup
    bool lit = false;
    KeyLook look = KeyLook::Full;
};
