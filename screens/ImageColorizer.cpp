#include "ImageColorizer.h"

#include <AnalyticsTracker.h>
#include <Bundle.h>
#include <HslColor.h>
#include <Image.h>
#include <Paths.h>
#include <RgbColor.h>
#include <SettingKey.h>
#include <SettingsManager.h>
#include <SystemLog.h>

#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

#include <array>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace {

constexpr int PixelBytes = 4;
constexpr std::uint8_t OpaqueAlpha = 255;

// Colours already worked out for opaque pixels, by the integer part of their grey level.
// An entry whose red byte is 0 counts as empty, so such colours are worked out each time.
using ColorCache = std::array<RgbColor, 256>;

// The grey level of the stored (premultiplied) bytes, 0..255.
double greyLevel(const std::uint8_t* pixel) {
    return pixel[1] * 0.3 + pixel[2] * 0.59 + pixel[3] * 0.11;
}

float opaqueLightness(float grey, float adjustment) {
    const double g = grey / 255.0;
    return static_cast<float>(adjustment > 0.0F ? g + adjustment * (1.0 - g) : g + adjustment * g);
}

// The adjustment is weakened by the pixel's coverage, which keeps soft edges soft.
float translucentLightness(double grey, std::uint8_t alpha, float adjustment) {
    const double g = static_cast<float>(grey / 255.0);
    const double coverage = alpha / 255.0;
    return static_cast<float>(adjustment > 0.0F ? g + adjustment * (coverage * (1.0 - g))
                                                : g + adjustment * (coverage * g));
}

void setColor(std::uint8_t* pixel, const RgbColor& color) {
    pixel[1] = color.red;
    pixel[2] = color.green;
    pixel[3] = color.blue;
}

// A file name as its name without extension and its extension (empty when it has none).
std::pair<QString, QString> splitExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) {
        return {name, QString()};
    }
    return {name.left(dot), name.mid(dot + 1)};
}

void reportWriteFailure(const char* exceptionFormat, const char* logFormat, const QString& path) {
    if (AnalyticsTracker* tracker = AnalyticsTracker::defaultTracker()) {
        tracker->sendNonFatalException(SystemLog::formatLine(exceptionFormat, {path}));
    }
    SystemLog::write(logFormat, path);
}

} // namespace

ImageColorizer::ImageColorizer(const ui::Image* image)
    : m_bitmap(image != nullptr ? &image->qimage() : nullptr) {
    if (m_bitmap == nullptr) {
        SystemLog::write("Invalid image : NULL!");
    }
}

std::optional<QString> ImageColorizer::colorizeImageToCachesFile(const QString& imageName,
                                                                 const QString& fileName,
                                                                 double hue, double saturation,
                                                                 double lightnessAdjustment) {
    const std::optional<ui::Image> image = ui::Image::imageNamed(imageName);
    const QString path = cachesFilePath(fileName, image ? image->scale() : 0.0);
    const ImageColorizer colorizer(image ? &*image : nullptr);
    if (!colorizer.colorizeToFile(path, static_cast<float>(hue), static_cast<float>(saturation),
                                  static_cast<float>(lightnessAdjustment))) {
        return std::nullopt;
    }
    return path;
}

QString ImageColorizer::sourceImagePath(const QString& imageName) {
    const auto [base, extension] = splitExtension(imageName);
    return ui::Bundle::main().pathForResource(base, extension).value_or(QString());
}

QString ImageColorizer::cachesFilePath(const QString& fileName, double imageScale) {
    QString name = fileName;
    if (imageScale == 2.0) {
        const auto [base, extension] = splitExtension(fileName);
        name = QStringLiteral("%1@2x.%2").arg(base, extension);
    }
    return QStringLiteral("%1/%2").arg(Paths::cachesDirectory(), name);
}

bool ImageColorizer::colorizeToFile(const QString& path, float hue, float saturation,
                                    float lightnessAdjustment) const {
    const SettingKey key(path);
    const HslColor color{hue, saturation, lightnessAdjustment};
    if (QFile::exists(path) && SettingsManager::getHslColorForSetting(key) == color) {
        return true;
    }
    std::optional<PixelBufferContext> context = createBitmapContext(m_bitmap);
    if (!context) {
        return false;
    }
    context->drawImage(*m_bitmap);
    colorizePixels(context->data(), context->width(), context->height(), hue, saturation,
                   lightnessAdjustment);
    if (!writeContextToFile(*context, path)) {
        return false;
    }
    if (QFile::exists(path)) {
        SettingsManager::setSettingWithData(key, color.toData());
    }
    return true;
}

std::optional<PixelBufferContext> ImageColorizer::createBitmapContext(const QImage* image) {
    std::optional<PixelBufferContext> context;
    if (image != nullptr) {
        context = PixelBufferContext::create(image->width(), image->height());
    }
    if (!context) {
        std::fputs("Context not created!", stderr);
    }
    return context;
}

bool ImageColorizer::writeContextToFile(const PixelBufferContext& context, const QString& path) {
    return writeImageToTiff(context.makeImage(), path);
}

// The file is replaced only once the new one is complete, so a failed write never leaves a
// damaged file behind that an older colour record would vouch for.
bool ImageColorizer::writeImageToTiff(const QImage& image, const QString& path) {
    QSaveFile file(path);
    QImageWriter writer(&file, QByteArrayLiteral("tiff"));
    if (!file.open(QIODevice::WriteOnly) || !writer.canWrite()) {
        reportWriteFailure("Error creating image destination: %s",
                           "Failed to create destination of %s", path);
        return false;
    }
    if (!writer.write(image) || !file.commit()) {
        reportWriteFailure("Error writing image to destination: %s", "Failed to write image to %s",
                           path);
        return false;
    }
    return true;
}

void ImageColorizer::colorizePixels(std::uint8_t* buffer, int width, int height, float hue,
                                    float saturation, float lightnessAdjustment) {
    if (buffer == nullptr || width <= 0 || height <= 0) {
        return;
    }
    ColorCache cache{};
    const std::size_t size = std::size_t(width) * std::size_t(height) * PixelBytes;
    for (std::uint8_t* pixel = buffer; pixel != buffer + size; pixel += PixelBytes) {
        const std::uint8_t alpha = pixel[0];
        if (alpha == 0) {
            continue;
        }
        const double grey = greyLevel(pixel);
        if (alpha != OpaqueAlpha) {
            const float lightness = translucentLightness(grey, alpha, lightnessAdjustment);
            setColor(pixel, HslColor{hue, saturation, lightness}.toRgbColor());
            continue;
        }
        const auto opaqueGrey = static_cast<float>(grey);
        RgbColor& cached = cache[static_cast<std::size_t>(opaqueGrey)];
        if (cached.red == 0) {
            const float lightness = opaqueLightness(opaqueGrey, lightnessAdjustment);
            cached = HslColor{hue, saturation, lightness}.toRgbColor();
        }
        setColor(pixel, cached);
    }
}
