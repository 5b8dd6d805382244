#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

class QPaintDevice;

namespace ui {

// Fonts sized in points of the interface (one point is one unit of a view's
// coordinates). The platform's names map to the metric-compatible Liberation faces.
class Font {
public:
    Font() = delete;

    [[nodiscard]] static QFont systemFontOfSize(double size);
    [[nodiscard]] static QFont boldSystemFontOfSize(double size);
    // "Arial", "ArialMT", "Arial-BoldMT", "Helvetica", "Helvetica-Bold" and the like.
    [[nodiscard]] static QFont fontWithName(const QString& name, double size);
    [[nodiscard]] static double pointSize(const QFont& font) { return font.pointSizeF(); }
    [[nodiscard]] static QFont withPointSize(const QFont& font, double size);
    // The same font scaled so that one point is one unit on `device`.
    [[nodiscard]] static QFont forDevice(const QFont& font, const QPaintDevice* device);
    // `font`, or the same size and weight in a face that has every character of `text`
    // when `font` lacks one (the Liberation faces have no modifier letters such as "ˣ").
    [[nodiscard]] static QFont coveringText(const QFont& font, const QString& text);
    [[nodiscard]] static bool hasCharacters(const QFont& font, const QString& text);
    // Texts up to this length have their sizes kept: asking again costs no measuring.
    static constexpr qsizetype longestKeptText = 256;
    // Size of `text` laid out within `maxWidth`, in points: wrapped as WrappedText wraps
    // when `wrap`, else on one line. A wrapped text is laid out only down to `maxHeight`
    // (0 = no limit), so a taller one measures at least that high.
    [[nodiscard]] static QSizeF textSize(const QString& text, const QFont& font, double maxWidth,
                                         bool wrap, double maxHeight = 0);
};

} // namespace ui
