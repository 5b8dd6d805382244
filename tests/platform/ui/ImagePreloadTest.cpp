#include "Bundle.h"
#include "Image.h"
#include "ImageView.h"
#include "Screen.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

using namespace ui;

QImage filled(QSize size, Qt::GlobalColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

class ImagePreloads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        Bundle::main().setResourceDirectory(m_dir.path());
        Screen::main().setScale(1.0);
    }
    void TearDown() override {
        Image::clearCache();
        Bundle::main().setResourceDirectory(QString());
    }
    // Until every decode started ahead has run.
    static void finishDecodes() { QThreadPool::globalInstance()->waitForDone(); }
    [[nodiscard]] QString path(const char* name) const {
        return m_dir.filePath(QString::fromLatin1(name));
    }

    QTemporaryDir m_dir;
};

TEST_F(ImagePreloads, AFileChangedAfterItsDecodeIsReadAgain) {
    ASSERT_TRUE(filled(QSize(4, 4), Qt::red).save(path("theme.png")));
    Image::preloadFile(path("theme.png"));
    finishDecodes();
    ASSERT_TRUE(filled(QSize(6, 5), Qt::blue).save(path("theme.png")));
    const std::optional<Image> image = Image::imageWithContentsOfFile(path("theme.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->qimage(), filled(QSize(6, 5), Qt::blue));

    // Unchanged, the decode made ahead is the image; a missing file is none either way.
    Image::preloadFile(path("theme.png"));
    Image::preloadFile(path("missing.png"));
    finishDecodes();
    EXPECT_EQ(Image::imageWithContentsOfFile(path("theme.png"))->qimage(),
              filled(QSize(6, 5), Qt::blue));
    EXPECT_FALSE(Image::imageWithContentsOfFile(path("missing.png")));
}

TEST_F(ImagePreloads, NamedImagesDecodedAheadAreTheOnesFound) {
    ASSERT_TRUE(filled(QSize(4, 4), Qt::green).save(path("paper.png")));
    Image::preloadNamed({QStringLiteral("paper"), QStringLiteral("missing")});
    finishDecodes();
    const std::optional<Image> paper = Image::imageNamed(QStringLiteral("paper"));
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->qimage(), filled(QSize(4, 4), Qt::green));
    EXPECT_FALSE(Image::imageNamed(QStringLiteral("missing")));

    // Clearing the cache drops what was decoded ahead with it: changed resources show.
    Image::preloadNamed({QStringLiteral("paper")});
    finishDecodes();
    Image::clearCache();
    ASSERT_TRUE(filled(QSize(4, 4), Qt::blue).save(path("paper.png")));
    EXPECT_EQ(Image::imageNamed(QStringLiteral("paper"))->qimage(), filled(QSize(4, 4), Qt::blue));
}

// Many more decodes than threads: the workers take them all from their queue, each
// found under its own name, also when asked for while still queued.
TEST_F(ImagePreloads, EveryDecodeQueuedAheadIsFound) {
    constexpr int count = 40;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names << QStringLiteral("key%1").arg(i);
        ASSERT_TRUE(filled(QSize(i + 1, 2), Qt::green).save(m_dir.filePath(names.back() + ".png")));
    }
    Image::preloadNamed(names);
    for (int i = count - 1; i >= 0; --i) {
        const std::optional<Image> image = Image::imageNamed(names[i]);
        ASSERT_TRUE(image) << i;
        EXPECT_EQ(image->qimage().width(), i + 1);
    }
    finishDecodes();
}

TEST_F(ImagePreloads, AnImageViewLooksUpItsNamedImageWhenFirstDrawn) {
    ImageView view(QRectF(0, 0, 4, 4));
    view.setImageNamed(QStringLiteral("shadow"));
    // Looked up only now, the picture written after the name was given is the one drawn.
    ASSERT_TRUE(filled(QSize(4, 4), Qt::green).save(path("shadow.png")));
    QImage drawn = filled(QSize(4, 4), Qt::black);
    {
        QPainter painter(&drawn);
        view.draw(painter);
    }
    EXPECT_EQ(drawn.pixel(2, 2), QColor(Qt::green).rgb());
    ASSERT_TRUE(view.image());
    EXPECT_EQ(view.frame(), QRectF(0, 0, 4, 4));

    // An image set before the name was looked up replaces it.
    ImageView replaced;
    replaced.setImageNamed(QStringLiteral("shadow"));
    replaced.setImage(std::nullopt);
    EXPECT_FALSE(replaced.image());
}

} // namespace
