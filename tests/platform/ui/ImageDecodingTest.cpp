#include "LargeImageBuffer.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using ui::LargeImageBuffer;

// A 2 × 2 opaque red PNG, written as bytes: Qt's own writer would load the image plugins
// that the decoding under test must not.
const char redPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\xc0\xf0\x1f\x84\x19\x60\x0c\x00\x47\xca\x07\xf9\x67\x59\x6e\xb7\x00\x00\x00\x00"
    "\x49\x45\x4e\x44\xae\x42\x60\x82";

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool imagePluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Qt's reader, left to find the format itself, loads every image plugin to ask each about
// the suffix's format, under a lock that holds up every other decode.
TEST(ImageDecodingDeathTest, APngIsDecodedWithoutLoadingTheImagePlugins) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, no plugin loaded yet
    EXPECT_EXIT(
        {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("key.png"));
            const bool written = write(path, QByteArray(redPng, sizeof redPng - 1));
            const QImage image = LargeImageBuffer::decode(path);
            const bool red = image.size() == QSize(2, 2) && image.pixel(1, 1) == qRgb(255, 0, 0);
            const bool alone = !imagePluginsLoaded();
            dir.remove();
            // Without running exit handlers: the test's QGuiApplication is still alive.
            std::_Exit(written && red && alone ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ImageDecoding, AFileWhoseSuffixMisnamesItsFormatIsStillDecoded) {
    QImage jpeg(QSize(3, 2), QImage::Format_RGB32);
    jpeg.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && jpeg.save(&buffer, "JPG"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(write(path, bytes));

    EXPECT_EQ(LargeImageBuffer::decode(path).size(), QSize(3, 2));
    EXPECT_TRUE(LargeImageBuffer::decode(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

} // namespace
