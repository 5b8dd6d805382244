/*
 * Checks how the compact keypad lays out its two pages and how paging responds to drags, strokes
 * and indicator taps. Each test opens the tablet screen, narrows the window with resizeWindow so
 * the compact screen appears, and reads frames and offsets through the compact outlets. The
 * parameterised page-row cases pin each key's position at three widths. The restore cases check
 * the snap rule that a layout pass applies to the scroller's offset. The remaining tests send
 * touches through the window with the fixture's fake clock, so the paging outcome after the
 * scroller settles is deterministic.
 */
#include "CompactFixture.h"

namespace {

// One window width with the frames it should produce. Keys are 44 high and sit at a fixed pitch,
// so firstPageX[1] - firstPageX[0] gives the step that the second page follows too.
struct PageRow {
    double width;
    double keyWidth;
    std::vector<double> firstPageX; // the first row's keys on the first page
    double secondPageX;             // the first key of that row on the second page
};

// Runs KeysFillEachPageRowByRow once for each PageRow given to INSTANTIATE_TEST_SUITE_P.
class CompactPageRowTest : public CompactFixture, public ::testing::WithParamInterface<PageRow> {};

// The backspace key stands at x 6, so the left margin is 6 and a key that lands
// within 8 points past the first page moves right by 2.
TEST_P(CompactPageRowTest, KeysFillEachPageRowByRow) {
    const PageRow& row = GetParam();
    launch();
    resizeWindow(row.width);
    const CompactOutlets& o = compactOutlets();
    // The five keys that fill the first page's top row, in order. Shift and the radian toggle come
    // from outlets; the others are looked up by title.
    const std::vector<ui::Button*> firstRow = {o.bShift, o.bToggleRadMode, compactKey("x²"),
                                               compactKey("xʸ"), compactKey("√")};
    for (std::size_t i = 0; i < firstRow.size(); ++i) {
        EXPECT_FLOAT_EQ(firstRow[i]->frame().x(), row.firstPageX[i]) << i;
        EXPECT_FLOAT_EQ(firstRow[i]->frame().width(), row.keyWidth);
        EXPECT_EQ(firstRow[i]->frame().height(), 44);
    }
    // Worked number at width 320: 6 + 5 × 64 = 326, which is W + 6. That is within 8 of the page
    // edge, so the key sits 2 further right, at 328.
    EXPECT_FLOAT_EQ(o.bShift2->frame().x(), row.secondPageX);
    const double step = row.firstPageX[1] - row.firstPageX[0];
    // The second key on the second page keeps the first page's pitch, for example 328 + 64 = 392
    // at width 320.
    EXPECT_FLOAT_EQ(o.bSinh->frame().x(), row.secondPageX + step);
    // Every row starts at the margin: the sine key opens the second row.
    EXPECT_FLOAT_EQ(o.bSin->frame().x(), row.firstPageX[0]);
    // Two pages side by side, so the content is twice the window width; 251 is the scroller's
    // expected content height.
    EXPECT_EQ(o.lScrollView->contentSize(), QSizeF(2 * row.width, 251));
}

// Each trailing comment gives where the sixth key would land relative to page width W before the
// 2-point shift. Example: 503 → 506, shifted to 508.
INSTANTIATE_TEST_SUITE_P(
    Widths, CompactPageRowTest,
    ::testing::Values(PageRow{320, 55.2, {6, 70, 134, 198, 262}, 328},  // lands at W + 6
                      PageRow{503, 91.8, {6, 106, 206, 306, 406}, 508}, // lands at W + 3
                      PageRow{324, 56, {6, 71, 136, 201, 266}, 333}));  // lands at W + 7

class CompactLayoutTest : public CompactFixture {};

// At width 400 the content spans 800. The first indicator centres on 200 and the second on 600,
// both at y 225.
TEST_F(CompactLayoutTest, EachPageIndicatorIsCentredOnItsPage) {
    launch();
    resizeWindow(400);
    const CompactOutlets& o = compactOutlets();
    const double width = o.vPageControl1->frame().width();
    EXPECT_EQ(o.vPageControl1->frame().topLeft(), QPointF(200 - width / 2, 225));
    EXPECT_EQ(o.vPageControl2->frame().topLeft(), QPointF(600 - width / 2, 225));
}

// A content offset set before a layout pass, and the offset expected after it.
struct Restore {
    double offset;
    double after;
};

class CompactRestoreTest : public CompactFixture, public ::testing::WithParamInterface<Restore> {};

// At width 400 the rows show the snap: 200, exactly half a page, returns to 0, while 201 goes on
// to 400.
TEST_P(CompactRestoreTest, ALayoutPassKeepsThePageThatShows) {
    launch();
    resizeWindow(400);
    ui::ScrollView* scroller = compactOutlets().lScrollView;
    scroller->setContentOffset(QPointF(GetParam().offset, 0));
    compact()->view()->setNeedsLayout();
    compact()->view()->layoutIfNeeded();
    EXPECT_EQ(scroller->contentOffset(), QPointF(GetParam().after, 0));
}

INSTANTIATE_TEST_SUITE_P(Offsets, CompactRestoreTest,
                         ::testing::Values(Restore{400, 400}, Restore{200, 0}, Restore{201, 400},
                                           Restore{0, 0}));

TEST_F(CompactLayoutTest, ADragMovesOnePageAndTheIndicatorsFollow) {
    launch();
    resizeWindow(400);
    const CompactOutlets& o = compactOutlets();
    // Between the last row of keys and the indicators.
    drag(*o.vSciButtons, QPointF(320, 205), QPointF(80, 205));
    EXPECT_EQ(o.lScrollView->contentOffset(), QPointF(400, 0));
    EXPECT_EQ(o.vPageControl1->currentPage(), 1);
    EXPECT_EQ(o.vPageControl2->currentPage(), 1);

    // A short drag settles back on the page it started from.
    drag(*o.vSciButtons, QPointF(500, 205), QPointF(530, 205));
    EXPECT_EQ(o.lScrollView->contentOffset(), QPointF(400, 0));

    // A 280-point rightward stroke returns to the first page, and the second indicator follows
    // back to 0.
    drag(*o.vSciButtons, QPointF(480, 205), QPointF(760, 205));
    EXPECT_EQ(o.lScrollView->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(o.vPageControl2->currentPage(), 0);
}

TEST_F(CompactLayoutTest, AStrokeAcrossAKeyPagesInsteadOfPressingIt) {
    launch();
    resizeWindow(400);
    const CompactOutlets& o = compactOutlets();
    ui::Button* square = compactKey("x²");
    const QPointF centre = square->bounds().center();
    // The stroke starts on the x² key's centre and moves 120 left. The test expects a page change
    // and the display still at 0, meaning the key never fires.
    drag(*square, centre, centre - QPointF(120, 0));
    EXPECT_EQ(o.lScrollView->contentOffset(), QPointF(400, 0));
    EXPECT_EQ(o.displayLabel->text(), QStringLiteral("0"));
    EXPECT_EQ(o.vPageControl1->currentPage(), 1);
}

TEST_F(CompactLayoutTest, ATapOnAnIndicatorMovesOnePage) {
    launch();
    resizeWindow(400);
    const CompactOutlets& o = compactOutlets();
    const QRectF first = o.vPageControl1->bounds();
    // A tap 4 points inside the indicator's right edge moves one page forward. Both indicators
    // then report page 1.
    tapAt(*o.vPageControl1, QPointF(first.right() - 4, first.center().y()));
    EXPECT_EQ(o.lScrollView->contentOffset(), QPointF(400, 0));
    EXPECT_EQ(o.vPageControl1->currentPage(), 1);
    EXPECT_EQ(o.vPageControl2->currentPage(), 1);

    // A tap 4 points from the second indicator's left edge steps back one page. The first
    // indicator's bounds only supply a y value at mid-height.
    tapAt(*o.vPageControl2, QPointF(4, first.center().y()));
    EXPECT_EQ(o.lScrollView->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(o.vPageControl1->currentPage(), 0);
}

} // namespace
