/*
 * Builds the list of every key image to render, each a KeySpec with file name, point size, colour
 * group, glyph markup, lit state and look. all() appends four groups into one vector, in this
 * order: the tablet function keys, the phone overlays, the compact shift keys, then one set of
 * plain faces per layout. The add helpers only push onto the vector they are given, so the result
 * keeps that append order and holds nothing else.
 */
#include "KeyCatalogue.h"

namespace {

// Markup shared by every shift key: KeyGlyph draws the "nd" group raised and smaller after the 2.
const QString Shift = QStringLiteral("2^{nd}");

// Full look: face and glyph are both painted, an empty glyph yields a bare face, and lit defaults
// to unlit.
KeySpec key(const char* name, QSizeF size, KeyColour colour, const QString& glyph,
            bool lit = false) {
    return {QString::fromUtf8(name), size, colour, glyph, lit, KeyLook::Full};
}

// No face is painted for GlyphOnly, yet the Blue colour still picks the glyph colour and its
// engraving shade in KeyPainter; a lit overlay takes the palette's lit glyph colour instead.
KeySpec glyphOnly(const char* name, QSizeF size, const QString& glyph, bool lit) {
    return {QString::fromUtf8(name), size, KeyColour::Blue, glyph, lit, KeyLook::GlyphOnly};
}

} // namespace

std::vector<KeySpec> KeyCatalogue::all() {
    std::vector<KeySpec> keys;
    addTabletKeys(keys);
    addPhoneKeys(keys);
    addCompactKeys(keys);
    // Each call adds six faces named prefix + "Empty" + colour + suffix, e.g. "b", "-Split" and
    // Grey give "bEmptyGrey-Split.png" at 56 x 44.
    addPlainFaces(keys, QStringLiteral("b"), QString(), TabletScientific);
    addPlainFaces(keys, QStringLiteral("bL"), QString(), TabletStandard);
    // Phone landscape uses the "bL" prefix and phone portrait "b", both with "-iphone", so their
    // names differ only in that prefix.
    addPlainFaces(keys, QStringLiteral("bL"), QStringLiteral("-iphone"), PhoneLandscape);
    addPlainFaces(keys, QStringLiteral("b"), QStringLiteral("-iphone"), PhonePortrait);
    addPlainFaces(keys, QStringLiteral("b"), QStringLiteral("-Split"), Compact);
    return keys;
}

void KeyCatalogue::addTabletKeys(std::vector<KeySpec>& keys) {
    // Most keys use the scientific size; only the "bL" clear, comma and dot keys take the standard
    // size, so each of those has a separate image per tablet layout.
    const QSizeF sci = TabletScientific;
    const QSizeF large = TabletStandard;
    const auto grey = KeyColour::Grey;
    keys.insert(keys.end(),
                {
                    key("bShift.png", sci, KeyColour::Blue, Shift),
                    key("bUnShift.png", sci, KeyColour::Blue, Shift, true),
                    key("bSin.png", sci, grey, u"sin"_qs),
                    key("bASin.png", sci, grey, u"sin^{−1}"_qs),
                    key("bCos.png", sci, grey, u"cos"_qs),
                    key("bACos.png", sci, grey, u"cos^{−1}"_qs),
                    key("bTan.png", sci, grey, u"tan"_qs),
                    key("bATan.png", sci, grey, u"tan^{−1}"_qs),
                    key("bSinh.png", sci, grey, u"sinh"_qs),
                    key("bASinh.png", sci, grey, u"sinh^{−1}"_qs),
                    key("bCosh.png", sci, grey, u"cosh"_qs),
                    key("bACosh.png", sci, grey, u"cosh^{−1}"_qs),
                    key("bTanh.png", sci, grey, u"tanh"_qs),
                    key("bATanh.png", sci, grey, u"tanh^{−1}"_qs),
                    key("bLog2.png", sci, grey, u"log_{2}"_qs),
                    key("bLn.png", sci, grey, u"ln"_qs),
                    key("bLog.png", sci, grey, u"log"_qs),
                    key("b2exp.png", sci, grey, u"2^{x}"_qs),
                    key("bEexp.png", sci, grey, u"e^{x}"_qs),
                    key("b10exp.png", sci, grey, u"10^{x}"_qs),
                    // Titles the fonts cannot show ("xʸ", "¹⁄ₓ", "ˣ√y") get images of their own.
                    key("bPowXY.png", sci, grey, u"x^{y}"_qs),
                    key("bReciprocal.png", sci, grey, u"^{1}⁄_{x}"_qs),
                    key("bRootXY.png", sci, grey, u"^{x}√{y}"_qs),
                    key("bToggleRad.png", sci, KeyColour::Blue, u"Rad"_qs),
                    key("bToggleDeg.png", sci, KeyColour::Blue, u"Deg"_qs),
                    key("bLC.png", large, KeyColour::Red, u"C"_qs),
                    key("bLAC.png", large, KeyColour::Red, u"AC"_qs),
                    key("bClear.png", sci, KeyColour::Red, u"C"_qs),
                    key("bAllClear.png", sci, KeyColour::Red, u"AC"_qs),
                    key("bLComma.png", large, KeyColour::White, u","_qs),
                    key("bComma.png", sci, KeyColour::White, u","_qs),
                    key("bLDot.png", large, KeyColour::White, u"."_qs),
                    key("bDot.png", sci, KeyColour::White, u"."_qs),
                });
}

void KeyCatalogue::addPhoneKeys(std::vector<KeySpec>& keys) {
    // Glyph-only overlays come in unlit and lit pairs sharing one label; the last entry is a lit
    // blue face without a glyph, named apart from the plain faces added later.
    const QSizeF size = PhoneLandscape;
    keys.insert(keys.end(),
                {
                    glyphOnly("bToggleTrig-iphone.png", size, u"trig"_qs, false),
                    glyphOnly("bUnToggleTrig-iphone.png", size, u"trig"_qs, true),
                    glyphOnly("bShift-iphone.png", size, Shift, false),
                    glyphOnly("bUnShift-iphone.png", size, Shift, true),
                    key("bLEmptyBlueGlowing-iphone.png", size, KeyColour::Blue, QString(), true),
                });
}

void KeyCatalogue::addCompactKeys(std::vector<KeySpec>& keys) {
    // The compact layout gets only its shift key, in both states; its other faces come from the
    // "-Split" plain faces.
    keys.push_back(key("bShift-Split.png", Compact, KeyColour::Blue, Shift));
    keys.push_back(key("bUnShift-Split.png", Compact, KeyColour::Blue, Shift, true));
}

void KeyCatalogue::addPlainFaces(std::vector<KeySpec>& keys, const QString& prefix,
                                 const QString& suffix, QSizeF size) {
    // Colours run in enum order; every face is unlit with an empty glyph, so KeyPainter paints the
    // face alone.
    for (KeyColour colour : {KeyColour::White, KeyColour::Grey, KeyColour::Blue, KeyColour::Orange,
                             KeyColour::Red, KeyColour::Green}) {
        // The colour word comes from KeyPalette::name, e.g. Blue with "bL" and "-iphone" gives
        // "bLEmptyBlue-iphone.png".
        const QString name = prefix + QStringLiteral("Empty") + KeyPalette::name(colour) + suffix +
                             QStringLiteral(".png");
        keys.push_back({name, size, colour, QString(), false, KeyLook::Full});
    }
}
