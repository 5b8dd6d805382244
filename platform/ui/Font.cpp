#include "Font.h"

#include "WrappedText.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QRawFont>

namespace ui {
namespace {

const QPaintDevice& referenceDevice() {
    return *WrappedText::layoutDevice();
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
    QString family = name.section(QLatin1Char('-'), 0, 0);
    if (family.endsWith(QLatin1String("MT")))
        family.chop(2);
    if (family == QLatin1String("Arial") || family == QLatin1String("Helvetica") ||
        family == QLatin1String("HelveticaNeue"))
        family = QStringLiteral("Liberation Sans");
    QFont font(family);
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
    return withPointSize(font, font.pointSizeF() * 72.0 / (dpi > 0 ? dpi : 72));
}

QFont Font::coveringText(const QFont& font, const QString& text) {
    if (hasCharacters(font, text))
        return font;
    QFont fallback = font;
    fallback.setFamily(QStringLiteral("DejaVu Sans"));
    return hasCharacters(fallback, text) ? fallback : font;
}

bool Font::hasCharacters(const QFont& font, const QString& text) {
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(),
                       [&raw](uint c) { return raw.supportsCharacter(c); });
}

QSizeF Font::textSize(const QString& text, const QFont& font, double maxWidth, bool wrap) {
    if (wrap)
        return WrappedText(text, font, maxWidth).size();
    const QPaintDevice* device = &referenceDevice();
    const QFontMetricsF metrics(forDevice(font, device), device);
    const QRectF limit(0, 0, maxWidth > 0 ? maxWidth : 1e6, 1e6);
    return metrics.boundingRect(limit, Qt::TextSingleLine, text).size();
}

} // namespace ui
