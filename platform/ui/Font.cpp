/*
 * Measures text and picks a face that covers it. Answers for texts up to longestKeptText units go
 * into two bounded caches shared by every caller and emptied when the system's fonts change. Both
 * measuring and coverage use the font rescaled by forDevice for the layout device, so one point is
 * one unit there. Platform font names are reduced to a family, and Arial and Helvetica names map
 * to Liberation Sans.
 */
#include "Font.h"

#include "BoundedCache.h"
#include "WrappedText.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QImage>
#include <QPaintDevice>
#include <QRawFont>

namespace ui {
namespace {

// The interface asks about the same titles in the same fonts many times while it is built
// and laid out again (each key's title, each time its state or size changes). Longer texts
// are seldom asked about twice and are not kept.
constexpr std::size_t kKeptAnswers = 512;

struct TextInFont {
    QString text;
    QFont font;
    double maxWidth = 0;
    bool wrap = false;
    double maxHeight = 0;
    // Equality and the hash below cover the same five fields. A covering-font key leaves the
    // width, wrap and height at their defaults.
    bool operator==(const TextInFont&) const = default;
};

struct TextInFontHash {
    std::size_t operator()(const TextInFont& key) const {
        return qHashMulti(0, key.text, key.font, key.maxWidth, int(key.wrap), key.maxHeight);
    }
};

// Kept sizes and covering fonts; forgotten when the system's fonts change.
struct TextAnswers {
    BoundedCache<TextInFont, QSizeF, TextInFontHash> sizes{kKeptAnswers};
    BoundedCache<TextInFont, QFont, TextInFontHash> coveringFonts{kKeptAnswers};
};

TextAnswers& textAnswers() {
    static TextAnswers answers;
    // Runs once, on the first call, so the cache-clearing connection is made only if the
    // application object exists by then.
    static const bool watching = [] {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] {
                answers.sizes.clear();
                answers.coveringFonts.clear();
            });
        return true;
    }();
    (void)watching;
    return answers;
}

const QPaintDevice& referenceDevice() {
    return *WrappedText::layoutDevice();
}

QSizeF measure(const QString& text, const QFont& font, double maxWidth, bool wrap,
               double maxHeight) {
    if (wrap)
        return WrappedText(text, font, maxWidth, Qt::AlignLeft, maxHeight).size();
    const QPaintDevice* device = &referenceDevice();
    const QFontMetricsF metrics(Font::forDevice(font, device), device);
    // A zero or negative width sets a 1e6-unit limit, which in practice means no width limit.
    const QRectF limit(0, 0, maxWidth > 0 ? maxWidth : 1e6, 1e6);
    return metrics.boundingRect(limit, Qt::TextSingleLine, text).size();
}

QFont covering(const QFont& font, const QString& text) {
    if (Font::hasCharacters(font, text))
        return font;
    QFont fallback = font;
    fallback.setFamily(QStringLiteral("DejaVu Sans"));
    // When neither face has every character, the requested font is kept.
    return Font::hasCharacters(fallback, text) ? fallback : font;
}

} // namespace

QFont Font::systemFontOfSize(double size) {
    return fontWithName(QStringLiteral("Liberation Sans"), size);
}

QFont Font::boldSystemFontOfSize(double size) {
    QFont font = systemFontOfSize(size);
    font.setBold(true);
    return font;
}

QFont Font::fontWithName(const QString& name, double size) {
    // For example, "Arial-BoldMT" gives the family "Arial" and bold, and "ArialMT" loses its MT
    // suffix to become "Arial"; both then become Liberation Sans.
    QString family = name.section(QLatin1Char('-'), 0, 0);
    if (family.endsWith(QLatin1String("MT")))
        family.chop(2);
    if (family == QLatin1String("Arial") || family == QLatin1String("Helvetica") ||
        family == QLatin1String("HelveticaNeue"))
        family = QStringLiteral("Liberation Sans");
    QFont font(family);
    // A size of zero or below becomes one point.
    font.setPointSizeF(size > 0 ? size : 1.0);
    font.setBold(name.contains(QLatin1String("Bold")));
    font.setItalic(name.contains(QLatin1String("Italic")) ||
                   name.contains(QLatin1String("Oblique")));
    return font;
}

QFont Font::withPointSize(const QFont& font, double size) {
    QFont sized = font;
    sized.setPointSizeF(size > 0 ? size : 1.0);
    return sized;
}

QFont Font::forDevice(const QFont& font, const QPaintDevice* device) {
    const int dpi = device ? device->logicalDpiY() : referenceDevice().logicalDpiY();
    // For example, at 96 dpi a 12-point font becomes 9 points, which that device draws 12 pixels
    // high. A zero dpi leaves the size as it is.
    return withPointSize(font, font.pointSizeF() * 72.0 / (dpi > 0 ? dpi : 72));
}

QFont Font::coveringText(const QFont& font, const QString& text) {
    if (text.size() > longestKeptText)
        return covering(font, text);
    return textAnswers().coveringFonts.get({text, font}, [&] { return covering(font, text); });
}

bool Font::hasCharacters(const QFont& font, const QString& text) {
    // Asked of the font at the size text is measured in, whose face the measuring loads
    // anyway: which characters a face has does not depend on its size.
    const QPaintDevice* device = &referenceDevice();
    const QRawFont raw = QRawFont::fromFont(QFont(forDevice(font, device), device));
    // A face that cannot be loaded counts as lacking the characters, so covering goes on to try
    // the fallback.
    if (!raw.isValid())
        return false;
    // Checked by code point, so a surrogate pair is one character. An empty text is always
    // covered.
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(),
                       [&raw](uint c) { return raw.supportsCharacter(c); });
}

QSizeF Font::textSize(const QString& text, const QFont& font, double maxWidth, bool wrap,
                      double maxHeight) {
    // Longer texts are measured on every call.
    if (text.size() > longestKeptText)
        return measure(text, font, maxWidth, wrap, maxHeight);
    return textAnswers().sizes.get({text, font, maxWidth, wrap, maxHeight}, [&] {
        return measure(text, font, maxWidth, wrap, maxHeight);
    });
}

} // namespace ui
