#include "LargeImageBuffer.h"

#include <QFileInfo>
#include <QImageReader>

#include <BufferPages.h>

#include <cstdlib>

namespace ui {
namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;

void release(void* memory) {
    std::free(memory);
}

} // namespace

QImage LargeImageBuffer::make(const QSize& size, QImage::Format format) {
    const QImage probe(1, 1, format); // the format's depth
    if (size.isEmpty() || probe.isNull())
        return {};
    const qsizetype bytesPerLine = ((qsizetype(size.width()) * probe.depth() + 31) / 32) * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    if (bytes < threshold || format == QImage::Format_Indexed8 || probe.depth() < 8)
        return QImage(size, format);
    const std::size_t rounded = (std::size_t(bytes) + hugePage - 1) / hugePage * hugePage;
    void* memory = std::aligned_alloc(hugePage, rounded);
    if (!memory)
        return QImage(size, format);
    // Aligned to a huge page, so every whole 2 MB of the pixels can have one.
    BufferPages::prepare(memory, std::size_t(bytes));
    return QImage(static_cast<uchar*>(memory), size.width(), size.height(), bytesPerLine, format,
                  release, memory);
}

QImage LargeImageBuffer::decode(const QString& path) {
    // A reader left to find the format itself asks every image plugin whether it reads the
    // format the suffix names, loading them all with their libraries, under a lock that
    // holds up every other decode. The suffix's own reader goes first; only a file that it
    // refuses is probed by its contents.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (!suffix.isEmpty()) {
        QImageReader named(path, suffix);
        named.setAutoDetectImageFormat(false);
        if (QImage image = read(named); !image.isNull())
            return image;
    }
    QImageReader probed(path);
    return read(probed);
}

QImage LargeImageBuffer::read(QImageReader& reader) {
    // Decoders write into an image of the size and format they report; one that turns
    // out otherwise makes its own.
    QImage image = make(reader.size(), reader.imageFormat());
    if (!reader.read(&image))
        return {};
    return image;
}

} // namespace ui
