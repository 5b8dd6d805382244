#include "Image.h"
#include "TiffImageReader.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ui;

// A picture with translucent and transparent pixels, so premultiplication shows.
QImage sample(QImage::Format format, QSize size = QSize(7, 5)) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((30 * x) % 256, (50 * y) % 256, 200, (x * 40 + y * 10) % 256));
    return image.convertToFormat(format);
}

struct TiffCase {
    const char* name;
    QImage::Format written;
    bool readDirectly;
    QSize size = QSize(7, 5); // large ones are decoded into memory of their own // the layout the app writes; others are left to Qt
    int compression = 0;      // compressed strips are not the rows as they lie in memory
};

class TiffFiles : public ::testing::TestWithParam<TiffCase> {
protected:
    QString write(const QImage& image, const char* name, int compression = 0) const {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QImageWriter writer(path, QByteArrayLiteral("tiff"));
        writer.setCompression(compression);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return path;
    }
    QTemporaryDir m_dir;
};

// Whichever way a file is read, the pixels and their format are Qt's own reading of it.
TEST_P(TiffFiles, ReadAsQtReadsThem) {
    const QString path = write(sample(GetParam().written, GetParam().size), "theme@2x.tiff",
                               GetParam().compression);
    const QImage expected(path);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(TiffImageReader::read(path).has_value(), GetParam().readDirectly);
    const std::optional<Image> image = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2.0);
    EXPECT_EQ(image->qimage().format(), expected.format());
    EXPECT_EQ(image->qimage(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TiffFiles,
    ::testing::Values(TiffCase{"Premultiplied", QImage::Format_ARGB32_Premultiplied, true},
                      TiffCase{"Straight", QImage::Format_ARGB32, false},
                      TiffCase{"Opaque", QImage::Format_RGB32, false},
                      TiffCase{"Grey", QImage::Format_Grayscale8, false},
                      TiffCase{"LargePremultiplied", QImage::Format_ARGB32_Premultiplied, true,
                               QSize(800, 700)},
                      TiffCase{"CompressedPremultiplied", QImage::Format_ARGB32_Premultiplied,
                               true, QSize(300, 200), 1},
                      TiffCase{"LargeOpaque", QImage::Format_RGB32, false, QSize(800, 700)}),
    [](const auto& info) { return std::string(info.param.name); });

// Pictures of other types that are large enough for memory of their own.
TEST_F(TiffFiles, LargePicturesOfOtherTypesReadAsQtReadsThem) {
    for (const char* name : {"large.png", "large.jpg"}) {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(sample(QImage::Format_ARGB32, QSize(900, 800)).save(path));
        const QImage expected(path);
        const std::optional<Image> image = Image::imageWithContentsOfFile(path);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->qimage(), expected) << name;
    }
}

// A cut-off or foreign file is no image, rather than part of one.
TEST_F(TiffFiles, DamagedFilesGiveNone) {
    const QString path = write(sample(QImage::Format_ARGB32_Premultiplied), "cut.tiff");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 20));
    file.close();
    EXPECT_FALSE(TiffImageReader::read(path));
    EXPECT_FALSE(Image::imageWithContentsOfFile(path));

    QFile text(m_dir.filePath(QStringLiteral("text.tiff")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("II*\0 not a picture", 18);
    text.close();
    EXPECT_FALSE(TiffImageReader::read(text.fileName()));
    EXPECT_FALSE(TiffImageReader::read(m_dir.filePath(QStringLiteral("missing.tiff"))));
}

} // namespace
