#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace ui {

// Reads the TIFF files the app writes itself (8-bit RGBA with premultiplied alpha, in
// strips, top row first) straight into an image. Qt's TIFF plugin reads that layout
// through libtiff's general RGBA interface, which converts pixel by pixel and takes many
// times as long; the pixels are the same. Any other layout, a damaged file, or one too
// large for the image reader's allocation limit gives none, and the caller leaves the
// file to Qt.
class TiffImageReader {
public:
    TiffImageReader() = delete;

    [[nodiscard]] static std::optional<QImage> read(const QString& path);
};

} // namespace ui
