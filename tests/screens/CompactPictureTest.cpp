#include "CompactFixture.h"

#include <OffscreenRenderer.h>

#include <QDir>

namespace {

#ifdef CALC_RESOURCES_DIR

// Pictures of both pages of the compact keypad, drawn with the app's own key images,
// kept in the build folder for a look.
class CompactPictureTest : public CompactFixture {
protected:
    QImage picture(const char* name) {
        const QImage image = ui::OffscreenRenderer::render(*compact()->view(), 2.0);
        image.save(QDir(QStringLiteral(CALC_PICTURE_DIR)).filePath(QString::fromLatin1(name)));
        return image;
    }
};

TEST_F(CompactPictureTest, BothPagesOfTheKeypad) {
    launch();
    ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCES_DIR));
    pressKeys({"2", "+"});
    resizeWindow(507);
    pressCompactKeys({"3", "MS"});
    compactOutlets().lScrollView->setContentOffset(QPointF(0, 0));
    m_clock.advance(1);
    const QImage first = picture("compact-page-1.png");
    compactOutlets().lScrollView->setContentOffset(QPointF(507, 0));
    m_clock.advance(1);
    const QImage second = picture("compact-page-2.png");
    ASSERT_EQ(first.size(), QSize(1014, 2048));

    // The display and the fixed keys stay; only the paged keys and the indicator move.
    const QRectF scroller = compactOutlets().lScrollView->frame();
    const int top = static_cast<int>(scroller.top() * 2);
    const int bottom = static_cast<int>(scroller.bottom() * 2);
    EXPECT_EQ(first.copy(0, 0, 1014, top), second.copy(0, 0, 1014, top));
    EXPECT_EQ(first.copy(0, bottom, 1014, 2048 - bottom),
              second.copy(0, bottom, 1014, 2048 - bottom));
    EXPECT_NE(first.copy(0, top, 1014, bottom - top), second.copy(0, top, 1014, bottom - top));
}

#endif

} // namespace
