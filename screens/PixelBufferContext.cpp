/*
 * Keeps a bitmap as a byte vector in alpha, red, green, blue order and draws by round-tripping
 * through a QImage. makeImage unpacks the bytes into a premultiplied ARGB32 image, the painter
 * draws into it, and store packs it back in the same byte order. create checks the size before
 * allocating anything.
 */
#include "PixelBufferContext.h"

#include <QPainter>
#include <QtEndian>

#include <cstddef>
#include <limits>
#include <new>
#include <utility>

namespace {

// One pixel: alpha, red, green and blue, one byte each.
constexpr std::size_t PixelBytes = 4;

} // namespace

PixelBufferContext::PixelBufferContext(int width, int height, std::vector<std::uint8_t> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {}

std::optional<PixelBufferContext> PixelBufferContext::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // Rows are handed to the image code with an int stride.
    if (std::size_t(width) > std::size_t(std::numeric_limits<int>::max()) / PixelBytes) {
        return std::nullopt;
    }
    try {
        // Width × height × 4 zero bytes, which is fully transparent; a failed allocation yields
        // none instead of throwing.
        std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * PixelBytes);
        return PixelBufferContext(width, height, std::move(pixels));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void PixelBufferContext::drawImage(const QImage& image) {
    QImage canvas = makeImage();
    // When Qt cannot allocate the canvas, the bitmap is left as it was.
    if (canvas.isNull()) {
        return;
    }
    {
        // The painter lives in its own block, so it ends and the drawing is complete before the
        // pixels are copied back.
        QPainter painter(&canvas);
        // The image is scaled to the whole bitmap and blended over the current pixels in
        // QPainter's default source-over mode.
        painter.drawImage(QRect(0, 0, m_width, m_height), image);
    }
    store(canvas);
}

// A premultiplied ARGB32 pixel is one 32-bit word 0xAARRGGBB in host order; written
// big-endian its bytes are alpha, red, green, blue.
QImage PixelBufferContext::makeImage() const {
    QImage image(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return image;
    }
    const std::uint8_t* source = m_pixels.data();
    for (int y = 0; y < m_height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x, source += PixelBytes) {
            line[x] = qFromBigEndian<quint32>(source);
        }
    }
    return image;
}

void PixelBufferContext::store(const QImage& image) {
    std::uint8_t* target = m_pixels.data();
    for (int y = 0; y < m_height; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < m_width; ++x, target += PixelBytes) {
            // Expects an image of the bitmap's size and ARGB32 layout, as drawImage passes it the
            // canvas from makeImage.
            qToBigEndian<quint32>(line[x], target);
        }
    }
}
