#include "TiffImageReader.h"

#include "LargeImageBuffer.h"

#include <QFile>
#include <QImageReader>

#include <tiffio.h>

#include <cstdint>
#include <memory>

namespace ui {
namespace {

using TiffHandle = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

template <typename T> T field(TIFF* tiff, ttag_t tag, T fallback) {
    T value = fallback;
    return TIFFGetFieldDefaulted(tiff, tag, &value) == 1 ? value : fallback;
}

// 8-bit red, green, blue and one associated (premultiplied) alpha, interleaved in strips.
bool isPremultipliedRgba(TIFF* tiff) {
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    return !TIFFIsTiled(tiff) && field<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE, 0) == 8 &&
           field<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL, 0) == 4 &&
           field<std::uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT, 0) == SAMPLEFORMAT_UINT &&
           field<std::uint16_t>(tiff, TIFFTAG_PLANARCONFIG, 0) == PLANARCONFIG_CONTIG &&
           field<std::uint16_t>(tiff, TIFFTAG_PHOTOMETRIC, 0) == PHOTOMETRIC_RGB &&
           field<std::uint16_t>(tiff, TIFFTAG_ORIENTATION, 0) == ORIENTATION_TOPLEFT &&
           TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) == 1 &&
           extraCount == 1 && extra && extra[0] == EXTRASAMPLE_ASSOCALPHA;
}

bool withinAllocationLimit(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t limit = std::uint64_t(QImageReader::allocationLimit()) << 20;
    return width > 0 && height > 0 && (limit == 0 || std::uint64_t(width) * height * 4 <= limit);
}

// Each strip is decoded into its own rows of the image.
bool readStrips(TIFF* tiff, QImage& image) {
    const std::uint32_t rowsPerStrip = field<std::uint32_t>(tiff, TIFFTAG_ROWSPERSTRIP, 0);
    const auto rowBytes = std::uint64_t(image.bytesPerLine());
    if (rowsPerStrip == 0 || TIFFScanlineSize64(tiff) != std::uint64_t(image.width()) * 4)
        return false;
    const auto height = std::uint32_t(image.height());
    for (std::uint32_t first = 0, strip = 0; first < height; first += rowsPerStrip, ++strip) {
        const std::uint32_t rows = std::min(rowsPerStrip, height - first);
        const auto bytes = tmsize_t(rows * rowBytes);
        if (TIFFReadEncodedStrip(tiff, strip, image.scanLine(int(first)), bytes) != bytes)
            return false;
    }
    return true;
}

// In place: QImage::rgbSwap copies an image whose memory it does not own.
void swapRedAndBlue(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t p = pixel[x];
            pixel[x] = (p & 0xff00ff00U) | ((p & 0xffU) << 16) | ((p >> 16) & 0xffU);
        }
    }
}

} // namespace

std::optional<QImage> TiffImageReader::read(const QString& path) {
    const TiffHandle tiff(TIFFOpen(QFile::encodeName(path).constData(), "rm"), TIFFClose);
    if (!tiff || !isPremultipliedRgba(tiff.get()))
        return std::nullopt;
    const auto width = field<std::uint32_t>(tiff.get(), TIFFTAG_IMAGEWIDTH, 0);
    const auto height = field<std::uint32_t>(tiff.get(), TIFFTAG_IMAGELENGTH, 0);
    if (!withinAllocationLimit(width, height))
        return std::nullopt;
    // The format Qt's own reader gives. The strips hold red, green, blue and alpha bytes;
    // that format keeps blue first in memory, so the two swap places afterwards.
    QImage image =
        LargeImageBuffer::make(QSize(int(width), int(height)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || !readStrips(tiff.get(), image))
        return std::nullopt;
    swapRedAndBlue(image);
    return image;
}

} // namespace ui
