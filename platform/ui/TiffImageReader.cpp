#include "TiffImageReader.h"

#include "LargeImageBuffer.h"

#include <QFile>
#include <QImageReader>

#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>

#include <unistd.h>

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

// Where the rows start in the file when the strips hold them uncompressed, each strip right
// after the one before: the file then holds the image's rows as they lie in memory.
std::optional<std::uint64_t> rowsInOneRun(TIFF* tiff, std::uint32_t rowsPerStrip,
                                          std::uint64_t rowBytes, std::uint32_t height) {
    const std::uint64_t* offsets = nullptr;
    const std::uint64_t* counts = nullptr;
    const std::uint32_t strips = TIFFNumberOfStrips(tiff);
    if (field<std::uint16_t>(tiff, TIFFTAG_COMPRESSION, 0) != COMPRESSION_NONE ||
        TIFFGetField(tiff, TIFFTAG_STRIPOFFSETS, &offsets) != 1 ||
        TIFFGetField(tiff, TIFFTAG_STRIPBYTECOUNTS, &counts) != 1 || !offsets || !counts ||
        strips != (std::uint64_t(height) + rowsPerStrip - 1) / rowsPerStrip)
        return std::nullopt;
    for (std::uint32_t strip = 0; strip < strips; ++strip) {
        const std::uint64_t first = std::uint64_t(strip) * rowsPerStrip;
        const std::uint64_t rows = std::min<std::uint64_t>(rowsPerStrip, height - first);
        if (counts[strip] != rows * rowBytes ||
            (strip > 0 && offsets[strip] != offsets[strip - 1] + counts[strip - 1]))
            return std::nullopt;
    }
    return offsets[0];
}

// One read of all rows at once: a strip is often a single row, and reading strip by strip
// costs two system calls a row.
bool readWhole(TIFF* tiff, std::uint64_t offset, QImage& image) {
    auto* data = reinterpret_cast<char*>(image.bits());
    const auto total = std::size_t(image.sizeInBytes());
    const int fd = TIFFFileno(tiff);
    for (std::size_t done = 0; done < total;) {
        const ssize_t got = ::pread(fd, data + done, total - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) // a file cut short
            return false;
        done += std::size_t(got);
    }
    return true;
}

// Each strip is decoded into its own rows of the image.
bool readStrips(TIFF* tiff, QImage& image) {
    const std::uint32_t rowsPerStrip = field<std::uint32_t>(tiff, TIFFTAG_ROWSPERSTRIP, 0);
    const auto rowBytes = std::uint64_t(image.bytesPerLine());
    if (rowsPerStrip == 0 || TIFFScanlineSize64(tiff) != std::uint64_t(image.width()) * 4)
        return false;
    const auto height = std::uint32_t(image.height());
    if (rowBytes == std::uint64_t(image.width()) * 4)
        if (const auto offset = rowsInOneRun(tiff, rowsPerStrip, rowBytes, height))
            return readWhole(tiff, *offset, image);
    for (std::uint32_t first = 0, strip = 0; first < height; first += rowsPerStrip, ++strip) {
        const std::uint32_t rows = std::min(rowsPerStrip, height - first);
        const auto bytes = tmsize_t(rows * rowBytes);
        if (TIFFReadEncodedStrip(tiff, strip, image.scanLine(int(first)), bytes) != bytes)
            return false;
    }
    return true;
}

// In place: QImage::rgbSwap copies an image whose memory it does not own. The sizes are
// read once, so the inner loop is a plain loop over the row.
void swapRedAndBlue(QImage& image) {
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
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
