#include "AdBannerView.h"
#include "Bundle.h"
#include "Image.h"
#include "Screen.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// The banner's picture is decoded when the load starts: the frame that shows the loaded
// banner takes that decode (here, after the file is gone) instead of decoding then.
TEST(AdBannerViewTest, ThePictureDecodedWhenTheLoadStartsIsTheOneShown) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ui::Bundle::main().setResourceDirectory(dir.path());
    ui::Screen::main().setScale(1.0);
    QImage picture(QSize(8, 4), QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("house-banner-8x4.png"));
    ASSERT_TRUE(picture.save(file));
    AdBannerView::setMode(AdBannerView::Mode::Manual);
    AdBannerView banner(QStringLiteral("key"), QSizeF(8, 4));

    banner.loadAd();
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_TRUE(QFile::remove(file));
    banner.finishLoading(true);
    QImage shown(QSize(8, 4), QImage::Format_ARGB32);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        banner.draw(painter);
    }
    EXPECT_EQ(shown, picture);

    ui::Image::clearCache();
    ui::Bundle::main().setResourceDirectory(QString());
    AdBannerView::setMode(AdBannerView::Mode::Automatic);
}

} // namespace
