#include "NotesFixture.h"

#include <AtomicFile.h>
#include <NotesDrawingFile.h>
#include <NotesRenderer.h>
#include <ProgressView.h>

#include <QElapsedTimer>

#include <cmath>

namespace {

using NotesDrawingTest = NotesFixture;

bool inked(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return c.red() < 200 && std::abs(c.red() - c.green()) < 20 && std::abs(c.red() - c.blue()) < 20;
}

TEST_F(NotesDrawingTest, AStrokeDrawsAlongItsPathOverThePaper) {
    openNotes();
    stroke({{10, 40}, {20, 40}, {30, 40}, {40, 40}, {50, 40}});
    const std::vector<QPointF>& points = m_notes->drawPoints();
    // First point three times, one per move, the last twice more, then the break.
    ASSERT_EQ(points.size(), 3u + 4u + 2u + 1u);
    EXPECT_EQ(points.front(), QPointF(10, 40));
    EXPECT_EQ(points.back(), QPointF(0, 0));
    EXPECT_EQ(m_notes->lastPointDrawn(), points.size() - 2);

    const QImage image = picture();
    ASSERT_EQ(image.size(), QSize(60, 80));
    for (int x : {12, 25, 35, 48})
        EXPECT_TRUE(inked(image, x, 40)) << x;
    EXPECT_FALSE(inked(image, 25, 36));
    EXPECT_FALSE(inked(image, 5, 40));
    EXPECT_EQ(image.pixelColor(30, 10), paperColour);
    EXPECT_TRUE(m_notes->needsSave());
}

TEST_F(NotesDrawingTest, ATapStoresSixPointsAndDrawsARoundDot) {
    openNotes();
    stroke({{30, 30}});
    std::vector<QPointF> expected(5, QPointF(30, 30));
    expected.emplace_back(0, 0);
    EXPECT_EQ(m_notes->drawPoints(), expected);
    const QImage image = picture();
    EXPECT_TRUE(inked(image, 29, 29));
    EXPECT_TRUE(inked(image, 30, 30));
    EXPECT_FALSE(inked(image, 32, 30));
    EXPECT_FALSE(inked(image, 30, 27));
}

TEST_F(NotesDrawingTest, FewerThanThreePointsDrawOnlyTheBase) {
    const std::optional<ui::Image> paper = ui::Image::imageNamed("paper-background");
    ASSERT_TRUE(paper.has_value());
    const NotesRenderer renderer(QSizeF(60, 80), 1.0);
    const NotesRenderer::Result result = renderer.render(paper, {{30, 30}, {40, 40}}, 0);
    ASSERT_TRUE(result.picture.has_value());
    EXPECT_EQ(result.picture->qimage().convertToFormat(QImage::Format_ARGB32),
              paper->qimage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(result.lastPointDrawn, 0u);
}

// Strokes of ten points (nine positions and the break), cut to `count` points.
std::vector<QPointF> savedStrokes(std::size_t count) {
    std::vector<QPointF> points;
    for (std::size_t i = 0; points.size() < count; ++i)
        points.push_back(i % 10 == 9 ? QPointF(0, 0) : QPointF(5 + i % 10, 5 + (i / 10) % 70));
    return points;
}

struct ReplayCase {
    std::size_t points;
    bool overlay;
};

class NotesReplayTest : public NotesFixture, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(NotesReplayTest, LongReplaysShowTheOverlayAndKeepTouches) {
    const std::vector<QPointF> saved = savedStrokes(GetParam().points);
    ASSERT_TRUE(AtomicFile::write(PaintingView::getDrawingPointsSaveFilePath(),
                                  NotesDrawingFile::encode(saved)));
    m_notes = m_window->addSubview(std::make_unique<PaintingView>(QRectF(10, 10, 60, 80)));
    EXPECT_TRUE(m_notes->drawPoints().empty()) << "the drawing is read off the main thread";
    // A short replay can start and finish within one turn of the loop; the overlay is
    // checked while it is seen loading.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !m_notes->drawPoints().empty(); }));
    std::vector<QPointF> expected = saved;
    if (m_notes->isLoading()) {
        EXPECT_EQ(m_notes->loadingView().isHidden(), !GetParam().overlay);
        if (GetParam().overlay) {
            // It starts from 0; the replay does not wait for its reports to be shown.
            EXPECT_LT(m_notes->progressBar().progress(), 1.0);
        }
        // The replay ends on the main thread, so it is still loading during the stroke,
        // which joins the drawing when the replay ends.
        stroke({{40, 40}, {45, 45}});
        expected.insert(expected.end(),
                        {{40, 40}, {40, 40}, {40, 40}, {45, 45}, {45, 45}, {45, 45}, {0, 0}});
    }
    waitForThreads();
    EXPECT_EQ(m_notes->drawPoints(), expected);
    EXPECT_EQ(m_notes->canUndo(), expected != saved);
    EXPECT_FALSE(m_notes->isLoading());
    EXPECT_TRUE(m_notes->loadingView().isHidden());
    EXPECT_EQ(m_notes->progressBar().progress(), 1.0);
    EXPECT_EQ(m_notes->lastPointDrawn(), expected.size() - 2);
    EXPECT_TRUE(inked(picture(), 6, 5));
    EXPECT_EQ(inked(picture(), 43, 43), expected != saved);
}

INSTANTIATE_TEST_SUITE_P(Lengths, NotesReplayTest,
                         ::testing::Values(ReplayCase{300, false}, ReplayCase{301, true},
                                           ReplayCase{5000, true}));

// The notes go (as at quit) while a drawing of 200 000 points is replayed: the replay
// stops rather than holding the program's end up for its length, and the stroke drawn
// meanwhile is saved with the drawing before the view has gone.
TEST_F(NotesDrawingTest, GoingDuringALongReplayStopsItAndSavesTheStrokeDrawnMeanwhile) {
    const std::vector<QPointF> saved = savedStrokes(200'000);
    const QString path = PaintingView::getDrawingPointsSaveFilePath();
    ASSERT_TRUE(AtomicFile::write(path, NotesDrawingFile::encode(saved)));
    QElapsedTimer timer;
    timer.start();
    openNotes();
    const qint64 wholeReplay = timer.elapsed();
    closeNotes();

    m_notes = m_window->addSubview(std::make_unique<PaintingView>(QRectF(10, 10, 60, 80)));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !m_notes->drawPoints().empty(); }));
    ASSERT_TRUE(m_notes->isLoading());
    stroke({{40, 40}, {45, 45}});
    m_notes->applicationWillResignActive();
    m_notes->removeFromSuperview();
    m_notes = nullptr;
    timer.restart();
    waitForThreads();
    EXPECT_LT(timer.elapsed(), wholeReplay / 2);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<QPointF> expected = saved;
    expected.insert(expected.end(),
                    {{40, 40}, {40, 40}, {40, 40}, {45, 45}, {45, 45}, {45, 45}, {0, 0}});
    EXPECT_EQ(NotesDrawingFile::decode(file.readAll()), expected);
}

} // namespace
