/*
 * Writes generated images and data into one folder, created up front. Each image pair is saved as
 * the name and its "@2x" variant, and the single-density copy can be made by halving. A failed
 * write is reported on stderr and sets m_failed without stopping; only names that were written are
 * added to m_written.
 */
#include "ResourceWriter.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <cstdio>

ResourceWriter::ResourceWriter(QString folder) : m_folder(std::move(folder)) {
    QDir().mkpath(m_folder);
}

QString ResourceWriter::doubledName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return name + QStringLiteral("@2x");
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

QImage ResourceWriter::halve(const QImage& image) {
    // Averaging needs premultiplied colour; opaque images already are.
    const bool ready = image.format() == QImage::Format_RGB32 ||
                       image.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage source =
        ready ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each output pixel averages a 2 x 2 block; an odd last row or column is dropped.
    const int width = source.width() / 2;
    const int height = source.height() / 2;
    // The result keeps the source format, so an ARGB32 input comes back premultiplied.
    QImage result(width, height, source.format());
    for (int y = 0; y < height; ++y) {
        const auto* top = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y));
        const auto* bottom = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y + 1));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p[4] = {top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]};
            int a = 0, r = 0, g = 0, b = 0;
            for (QRgb c : p) {
                a += qAlpha(c);
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
            }
            // Adding 2 rounds to nearest: four 255s sum to 1020, giving 255.
            out[x] = qRgba((r + 2) / 4, (g + 2) / 4, (b + 2) / 4, (a + 2) / 4);
        }
    }
    return result;
}

void ResourceWriter::writeImage(const QString& fileName, const QImage& image) {
    const QString path = m_folder + u'/' + fileName;
    QImageWriter writer(path);
    // Only a lowercase ".jpg" ending selects JPEG; every other name is written as PNG.
    if (fileName.endsWith(QStringLiteral(".jpg"))) {
        writer.setFormat("jpeg");
        writer.setQuality(88);
        writer.setOptimizedWrite(true);
    } else {
        writer.setFormat("png");
        writer.setQuality(75); // a light zlib level: the large textures compress slowly
    }
    QImage output = image;
    if (fileName.endsWith(QStringLiteral(".jpg")))
        output = image.convertToFormat(QImage::Format_RGB32);
    else if (output.hasAlphaChannel())
        output = image.convertToFormat(QImage::Format_ARGB32);
    if (!writer.write(output)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        m_failed = true;
        return;
    }
    m_written << fileName;
}

void ResourceWriter::writeImages(const QString& name, const QImage& single, const QImage& doubled) {
    writeImage(name, single);
    writeImage(doubledName(name), doubled);
}

void ResourceWriter::writeFromDoubled(const QString& name, const QImage& doubled) {
    writeImages(name, halve(doubled), doubled);
}

void ResourceWriter::writeData(const QString& name, const QByteArray& bytes) {
    QFile file(m_folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        m_failed = true;
        return;
    }
    m_written << name;
}
