#pragma once

#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

namespace ui {

// Images of several megabytes (the organiser's leather, the background textures) are
// decoded into memory aligned to huge pages and got ready by BufferPages: each ordinary
// page first written costs a page fault, and on a virtual machine a fault costs tens of
// microseconds; the few large images decoded before the first frame took thousands of
// them. Smaller images, and any allocation that fails, use QImage's own memory.
class LargeImageBuffer {
public:
    LargeImageBuffer() = delete;

    // An uninitialised image of that size and format; null when it cannot be made.
    [[nodiscard]] static QImage make(const QSize& size, QImage::Format format);
    // The file decoded by Qt's reader into such an image; null when it does not decode.
    [[nodiscard]] static QImage decode(const QString& path);

    // From this many bytes of pixels on, an image gets memory of its own.
    static constexpr qsizetype threshold = qsizetype(2) << 20;

private:
    [[nodiscard]] static QImage read(QImageReader& reader);
};

} // namespace ui
