#pragma once

#include <QFont>
#include <QPainterPath>
#include <QString>

// A key label as an outline, laid out from a small markup so that glyphs the
// fonts lack ("ʸ", "ₓ", "⁻") are built from ordinary letters:
//   ^{..} raises a group, _{..} lowers it, √{..} draws a radical with its bar.
// Outlines, not rasterised text, so the result does not depend on hinting.
class KeyGlyph {
public:
    KeyGlyph(const QString& markup, const QFont& font);

    [[nodiscard]] const QPainterPath& path() const { return m_path; }
    // Height of a capital letter of the base font, for centring on the baseline.
    [[nodiscard]] qreal capHeight() const { return m_capHeight; }

private:
    enum class Shift { None, Up, Down };

    int layout(const QString& markup, int position, Shift shift, bool untilClose);
    void addRun(const QString& text, Shift shift);
    void addRadical(const QString& markup, int& position);
    [[nodiscard]] QFont fontFor(Shift shift) const;
    [[nodiscard]] qreal baselineFor(Shift shift) const;

    QFont m_font;
    QPainterPath m_path;
    qreal m_pen = 0.0;
    qreal m_capHeight = 0.0;
};
