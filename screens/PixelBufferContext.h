#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

// A bitmap to draw into that owns its pixels: premultiplied alpha first, 4 bytes a pixel in
// the order alpha, red, green, blue, rows packed (4 × width bytes each), so pixel work
// sees the same bytes on every host.
class PixelBufferContext {
public:
    // A fully transparent bitmap; none for an empty size or when its memory cannot be had.
    [[nodiscard]] static std::optional<PixelBufferContext> create(int width, int height);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] std::uint8_t* data() { return m_pixels.data(); }
    [[nodiscard]] const std::uint8_t* data() const { return m_pixels.data(); }

    // Draws the image over the whole bitmap.
    void drawImage(const QImage& image);
    // A copy of the pixels as an image of its own.
    [[nodiscard]] QImage makeImage() const;

private:
    PixelBufferContext(int width, int height, std::vector<std::uint8_t> pixels);

    void store(const QImage& image);

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};
