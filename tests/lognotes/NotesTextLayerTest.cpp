/*
 * Tests the notes' text layer: the container's line fragments cut by excluded rects, and a
 * PaintingView whose text view only shows text read from the save file. The fixture writes forty
 * numbered lines before opening a 200 by 300 view and places the text view at (10, 10, 180, 200).
 * Tests check that touches reach the drawing, that lines flow around a reserved subview whose
 * exclusion is laid out again only after scrolling settles, and that the exported image matches
 * the on-screen rendering and reaches the clipboard.
 */
#include "NotesFixture.h"

#include <NotesTextContainer.h>
#include <OffscreenRenderer.h>
#include <Pasteboard.h>
#include <TextView.h>
#include <Utf32Text.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

TEST(NotesTextContainerTest, ReservedAreasCutTheLineFromItsLeftEnd) {
    NotesTextContainer container(QSizeF(200, 500));
    container.setLineFragmentPadding(0);
    const QRectF line(0, 100, 200, 20);
    const auto answer = [&] {
        return container.lineFragmentRectForProposedRectAtIndex(
            line, 0, ui::WritingDirection::Natural, nullptr);
    };
    EXPECT_EQ(answer(), line);
    // The rect spans y 90 to 140 and meets the line at 100 to 120, so its right edge, 40, becomes
    // the line's left.
    container.setRectsToExclude({QRectF(0, 90, 40, 50)});
    EXPECT_EQ(answer(), QRectF(40, 100, 160, 20));
    // An area on the right takes its width off the left end all the same.
    container.setRectsToExclude({QRectF(170, 110, 30, 5)});
    // The rect spans y 110 to 115 and is 30 wide, so 30 comes off the left: (30, 100, 170, 20).
    EXPECT_EQ(answer(), QRectF(30, 100, 170, 20));
    // Areas are where they were on screen: scrolled by 100, one at the top now cuts
    // the lines of content 100 points further down.
    container.setRectsToExclude({QRectF(0, 0, 40, 30)});
    // The rect covers y 0 to 30, above the line at 100, so the line is whole.
    EXPECT_EQ(answer(), line);
    container.setScrollOffset(100);
    // With offset 100 the rect stands for content y 100 to 130, which meets the line.
    EXPECT_EQ(answer(), QRectF(40, 100, 160, 20));
}

class NotesTextLayerTest : public NotesFixture {
protected:
    void SetUp() override {
        NotesFixture::SetUp();
        // Written before the view opens, so its start-up load finds the text.
        ASSERT_TRUE(Utf32Text::write(PaintingView::getTextSaveFilePath(), longText()));
        openNotes(QSizeF(200, 300));
        m_notes->setTextViewFrame(QRectF(10, 10, 180, 200));
    }

    static QString longText() {
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("line %1").arg(i);
        return lines.join('\n');
    }

    [[nodiscard]] std::vector<QRectF> lineRects() const {
        return m_notes->textNotes().layoutManager().lineRects();
    }
};

TEST_F(NotesTextLayerTest, TheLayerTakesNoTouchesAndNoKeyboard) {
    ui::TextView& text = m_notes->textNotes();
    EXPECT_FALSE(text.isUserInteractionEnabled());
    // Window point (50, 50) is inside the text view's frame, yet hit testing returns the notes
    // view.
    EXPECT_EQ(m_window->hitTestWithEvent(QPointF(50, 50), nullptr), m_notes);
    EXPECT_FALSE(m_notes->isTextMode());
    EXPECT_FALSE(m_notes->isTextViewFirstResponder());
    stroke({{50, 50}, {60, 60}});
    // A two-point stroke stores 3 + 1 + 2 + 1 = 7 points: the first three times, one for the move,
    // two more for the last, and the break.
    EXPECT_EQ(m_notes->drawPoints().size(), 7u);
}

TEST_F(NotesTextLayerTest, LinesFlowAroundAReservedViewThatStaysPutWhileScrolling) {
    ui::View* tab = m_notes->addSubview(std::make_unique<ui::View>(QRectF(10, 10, 50, 40)));
    // The tab ends at x 60 in the notes, which is x 50 in the text view that starts at x 10, hence
    // the 50 checked below.
    m_notes->setExclusionForViews({tab}, QPointF(0, 0), QPointF(0, 0));
    const double left = lineRects().front().left();
    EXPECT_GE(left, 50.0) << "the first lines start right of the tab";
    ASSERT_GT(lineRects().size(), 20u);
    EXPECT_LT(lineRects()[10].left(), 10.0) << "lines below it use the full width";

    m_notes->textNotes().setContentOffset(QPointF(0, 100));
    // 0.4 s is under the half second the layout waits after a scroll.
    m_clock.advance(0.4);
    EXPECT_GE(lineRects().front().left(), 50.0) << "not laid out again before half a second";
    m_notes->textNotes().setContentOffset(QPointF(0, 100.5));
    m_clock.advance(0.4);
    EXPECT_GE(lineRects().front().left(), 50.0) << "each scroll waits anew";
    // Half a second has now passed since the last scroll, so the lines are laid out again.
    m_clock.advance(0.1);
    for (const QRectF& line : lineRects()) {
        // Scrolled by 100.5, the tab at text view y 0 to 40 covers content y 100.5 to 140.5.
        const bool underTab = line.bottom() > 100.5 && line.top() < 140.5;
        EXPECT_EQ(line.left() >= 50.0, underTab) << line.top();
    }
}

TEST_F(NotesTextLayerTest, TheExportedImageShowsTheTextWhereItIsOnScreen) {
    stroke({{150, 250}, {180, 260}});
    m_notes->textNotes().setContentOffset(QPointF(0, 60));
    m_clock.advance(5); // the scroll indicator fades
    const std::optional<ui::Image> exported = m_notes->getNotesAsImage();
    ASSERT_TRUE(exported.has_value());
    const QImage image = exported->qimage();
    ASSERT_EQ(image.size(), QSize(200, 300));
    // The drawing is there, and the text rows match those drawn on screen.
    EXPECT_NE(image.pixelColor(165, 255), image.pixelColor(195, 295));
    const QImage screen = ui::OffscreenRenderer::render(*m_notes);
    // Equal to the offscreen render of the scrolled view, so the text is exported at its scrolled
    // place.
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32),
              screen.convertToFormat(QImage::Format_ARGB32));

    // Copied, it reaches the desktop clipboard as an image.
    ui::Pasteboard::general().setImage(*exported);
    ASSERT_NE(QGuiApplication::clipboard()->image(), QImage());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), image.size());
}

} // namespace
