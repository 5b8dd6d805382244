#include "ImageColorizer.h"

#include <AnalyticsTracker.h>
#include <Bundle.h>
#include <CheckedWrites.h>
#include <HslColor.h>
#include <Image.h>
#include <Paths.h>
#include <RgbColor.h>
#include <SettingKey.h>
#include <SettingsManager.h>
#include <SystemLog.h>

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr int PixelBytes = 4;
constexpr std::uint8_t OpaqueAlpha = 255;

// An opaque pixel's four bytes, ready to be stored with one write.
class PackedPixel {
public:
    // A colour whose red byte is 0 counts as empty, so such colours are worked out for
    // each pixel.
    static PackedPixel opaque(const RgbColor& color) {
        const std::array<std::uint8_t, PixelBytes> bytes{OpaqueAlpha, color.red, color.green,
                                                         color.blue};
        PackedPixel packed;
        if (color.red != 0) {
            std::memcpy(&packed.m_bytes, bytes.data(), bytes.size());
        }
        return packed;
    }
    [[nodiscard]] bool filled() const { return m_bytes != 0; }
    void storeTo(std::uint8_t* pixel) const { std::memcpy(pixel, &m_bytes, sizeof m_bytes); }

private:
    std::uint32_t m_bytes = 0;
};

// Colours already worked out for opaque pixels, by the integer part of their grey level.
using ColorCache = std::array<PackedPixel, 256>;

// The grey level of the stored (premultiplied) bytes, 0..255.
double greyLevel(const std::uint8_t* pixel) {
    return pixel[1] * 0.3 + pixel[2] * 0.59 + pixel[3] * 0.11;
}

// The cache slot of an opaque pixel: the integer part of its grey level in single
// precision, worked out in whole numbers. The level is exactly (30 red + 59 green +
// 11 blue) / 100, and greyLevel misses that by less than 1e-13. Below an integer the
// fraction is at least 0.01, so the float keeps the integer part; at an integer the error
// is far below half a float step there, so the float is that integer.
std::uint8_t opaqueGreySlot(const std::uint8_t* pixel) {
    return static_cast<std::uint8_t>((30U * pixel[1] + 59U * pixel[2] + 11U * pixel[3]) / 100U);
}

// Pixels whose slots are worked out together.
constexpr std::size_t SlotBlock = 256;
// Pixels whose cached colours are taken with one test.
constexpr std::size_t Run = 8;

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

// A pixel whose colour is not in the cache: left alone when transparent, worked out on its
// own when translucent, and worked out into its cache slot when opaque; the slot's colour
// then follows the exact grey level of this pixel.
void colorizeUncached(std::uint8_t* pixel, PackedPixel& slot, float hue, float saturation,
                      float adjustment) {
    const std::uint8_t alpha = pixel[0];
    if (alpha == 0) {
        return;
    }
    float lightness = 0.0F;
    if (alpha == OpaqueAlpha) {
        lightness = opaqueLightness(static_cast<float>(greyLevel(pixel)), adjustment);
    } else {
        lightness = translucentLightness(greyLevel(pixel), alpha, adjustment);
    }
    const RgbColor color = HslColor{hue, saturation, lightness}.toRgbColor();
    if (alpha == OpaqueAlpha) {
        slot = PackedPixel::opaque(color);
    }
    setColor(pixel, color);
}

void colorizePixel(std::uint8_t* pixel, PackedPixel& cached, float hue, float saturation,
                   float adjustment) {
    if (pixel[0] == OpaqueAlpha && cached.filled()) {
        cached.storeTo(pixel);
    } else {
        colorizeUncached(pixel, cached, hue, saturation, adjustment);
    }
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
    // A file already recoloured is found without decoding the image, which would keep
    // it in memory for nothing.
    if (std::optional<QString> path =
            recolouredFile(imageName, fileName, hue, saturation, lightnessAdjustment))
        return path;
    const std::optional<ui::Image> image = ui::Image::imageNamed(imageName);
    const QString path = cachesFilePath(fileName, image ? image->scale() : 0.0);
    const ImageColorizer colorizer(image ? &*image : nullptr);
    if (!colorizer.colorizeToFile(path, static_cast<float>(hue), static_cast<float>(saturation),
                                  static_cast<float>(lightnessAdjustment))) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> ImageColorizer::recolouredFile(const QString& imageName,
                                                      const QString& fileName, double hue,
                                                      double saturation,
                                                      double lightnessAdjustment) {
    const std::optional<double> scale = ui::Image::namedImageScale(imageName);
    if (!scale)
        return std::nullopt;
    QString path = cachesFilePath(fileName, *scale);
    if (!isRecoloured(path, static_cast<float>(hue), static_cast<float>(saturation),
                      static_cast<float>(lightnessAdjustment)))
        return std::nullopt;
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

QString ImageColorizer::recordKeyText(const QString& path) {
    // Named by the file's place in the caches folder, not by where that folder lies, so a
    // data folder that was moved or copied keeps its records.
    const QString relative = QDir(Paths::cachesDirectory()).relativeFilePath(path);
    if (QDir::isAbsolutePath(relative) || relative.startsWith(QLatin1String("..")))
        return path;
    return QStringLiteral("Caches/") + relative;
}

HslColor ImageColorizer::recordedColour(const QString& path) {
    const SettingKey key(recordKeyText(path));
    if (SettingsManager::getDataForSetting(key))
        return SettingsManager::getHslColorForSetting(key);
    // A record made by an earlier version, under the file's full path.
    return SettingsManager::getHslColorForSetting(SettingKey(path));
}

bool ImageColorizer::isRecoloured(const QString& path, float hue, float saturation,
                                  float lightnessAdjustment) {
    return QFile::exists(path) &&
           recordedColour(path) == HslColor{hue, saturation, lightnessAdjustment};
}

bool ImageColorizer::colorizeToFile(const QString& path, float hue, float saturation,
                                    float lightnessAdjustment) const {
    if (isRecoloured(path, hue, saturation, lightnessAdjustment)) {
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
        SettingsManager::setSettingWithData(
            SettingKey(recordKeyText(path)),
            HslColor{hue, saturation, lightnessAdjustment}.toData());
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
// damaged file behind that an older colour record would vouch for. The writes go through a
// check: libtiff does not report a failed write of the last strip, made as it closes, and
// the truncated picture was kept as written.
bool ImageColorizer::writeImageToTiff(const QImage& image, const QString& path) {
    QSaveFile file(path);
    CheckedWrites checked(file);
    QImageWriter writer(&checked, QByteArrayLiteral("tiff"));
    if (!file.open(QIODevice::WriteOnly) || !checked.open(QIODevice::WriteOnly) ||
        !writer.canWrite()) {
        reportWriteFailure("Error creating image destination: %s",
                           "Failed to create destination of %s", path);
        return false;
    }
    // Flushed first: commit() does not report a full disk met by its own flush.
    if (!writer.write(image) || checked.failed() || !file.flush() || !file.commit()) {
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
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::array<std::uint8_t, SlotBlock> greySlots{};
    for (std::size_t first = 0; first < count; first += SlotBlock) {
        std::uint8_t* const block = buffer + first * PixelBytes;
        const std::size_t length = std::min(SlotBlock, count - first);
        // Worked out for a whole block first, in a loop the compiler can vectorise.
        for (std::size_t i = 0; i < length; ++i) {
            greySlots[i] = opaqueGreySlot(block + i * PixelBytes);
        }
        std::size_t i = 0;
        // Runs of opaque pixels whose colours are cached: one test for the run.
        for (; i + Run <= length; i += Run) {
            std::uint8_t* const pixels = block + i * PixelBytes;
            std::array<PackedPixel, Run> colors;
            std::uint8_t alpha = OpaqueAlpha;
            bool filled = true;
            for (std::size_t j = 0; j < Run; ++j) {
                colors[j] = cache[greySlots[i + j]];
                alpha &= pixels[j * PixelBytes];
                filled = filled && colors[j].filled();
            }
            if (alpha == OpaqueAlpha && filled) {
                for (std::size_t j = 0; j < Run; ++j)
                    colors[j].storeTo(pixels + j * PixelBytes);
                continue;
            }
            for (std::size_t j = i; j < i + Run; ++j)
                colorizePixel(block + j * PixelBytes, cache[greySlots[j]], hue, saturation,
                              lightnessAdjustment);
        }
        for (; i < length; ++i)
            colorizePixel(block + i * PixelBytes, cache[greySlots[i]], hue, saturation,
                          lightnessAdjustment);
    }
}
