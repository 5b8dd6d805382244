#pragma once

#include "PixelBufferContext.h"

#include <HslColor.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

namespace ui {
class Image;
}

// Recolours a theme image: every pixel keeps its alpha and its grey level, the grey level
// is shifted lighter or darker by a lightness adjustment (-1..1), and the pixel takes a
// fixed hue and saturation (0..1). The result is kept as a TIFF file in the caches folder,
// with the colour it was made with recorded in the settings store under the file's place
// in the caches folder, and made again only when the file is missing or the colour differs.
class ImageColorizer {
public:
    // The recoloured theme images in the caches folder.
    static constexpr const char* LeatherFileName = "leather-colored.tiff";
    static constexpr const char* LeatherPocketFileName = "leather-pocket-colored.tiff";
    static constexpr const char* LeatherStitchFileName = "leather-stitch-colored.tiff";
    static constexpr const char* SettingsRibbonFileName = "settings-ribbon-colored.tiff";

    // Borrows the image's bitmap, which must outlive the colorizer; none is logged.
    explicit ImageColorizer(const ui::Image* image);

    // Recolours the named image into the caches folder: the written (or still valid) file's
    // path, or none when it could not be written; the screen then shows the image itself,
    // from its sourceImagePath.
    [[nodiscard]] static std::optional<QString>
    colorizeImageToCachesFile(const QString& imageName, const QString& fileName, double hue,
                              double saturation, double lightnessAdjustment);
    // The caches-folder file already recoloured from the named image with these values,
    // found without decoding the image; none when it must be made.
    [[nodiscard]] static std::optional<QString> recolouredFile(const QString& imageName,
                                                               const QString& fileName, double hue,
                                                               double saturation,
                                                               double lightnessAdjustment);
    // The path of the named image resource itself; empty when there is none.
    [[nodiscard]] static QString sourceImagePath(const QString& imageName);
    // The caches-folder path of a file made from an image of the given scale; a
    // double-density image's file carries "@2x" before its extension.
    [[nodiscard]] static QString cachesFilePath(const QString& fileName, double imageScale);

    // The file exists and its colour record says it was recoloured with these values.
    [[nodiscard]] static bool isRecoloured(const QString& path, float hue, float saturation,
                                           float lightnessAdjustment);
    // The settings key of a file's colour record.
    [[nodiscard]] static QString recordKeyText(const QString& path);
    // Makes sure the file exists recoloured with these values; true also when it already did.
    [[nodiscard]] bool colorizeToFile(const QString& path, float hue, float saturation,
                                      float lightnessAdjustment) const;

    // A transparent bitmap of the image's pixel size; none (reported on standard error)
    // for no image or an empty one.
    [[nodiscard]] static std::optional<PixelBufferContext> createBitmapContext(const QImage* image);
    // Recolours a buffer of premultiplied pixels in place; bytes alpha, red, green, blue,
    // rows packed (4 × width bytes each). Pixels with alpha 0 are left as they are and
    // no alpha byte changes.
    static void colorizePixels(std::uint8_t* buffer, int width, int height, float hue,
                               float saturation, float lightnessAdjustment);
    [[nodiscard]] static bool writeContextToFile(const PixelBufferContext& context,
                                                 const QString& path);
    // Writes one TIFF file, with alpha; a failure goes to the system log and analytics.
    [[nodiscard]] static bool writeImageToTiff(const QImage& image, const QString& path);

private:
    [[nodiscard]] static HslColor recordedColour(const QString& path);

    const QImage* m_bitmap = nullptr;
};
