/*
 * Drawing surface of the notes. Touches become points in the shared point list and are drawn at
 * once onto an image view, while a background replay rebuilds the whole picture at start, reading
 * the saved file first, and again on request. During a replay, touches go to a side list drawn
 * straight over the current image, and they join the main list once the replay finishes. Replay
 * threads reach the view only through the shared life pointer on the main queue, and the
 * destructor clears that pointer.
 */
#include "PaintingView.h"

#include "NotesDrawingFile.h"
#include "NotesTextContainer.h"

#include <DetachedThread.h>
#include <Event.h>
#include <ImageView.h>
#include <MainQueue.h>
#include <NotificationCenter.h>
#include <ProgressView.h>
#include <Screen.h>
#include <TextView.h>
#include <Timer.h>
#include <Touch.h>

namespace {

const QSizeF overlaySize(200, 60);

} // namespace

PaintingView::PaintingView(const QRectF& frame) : View(frame) {
    makeSubviews();
    initialize();
}

// The life pointer is cleared first, so any later hop from a replay thread finds no view. Then the
// replay is told to stop and the saves are waited for.
PaintingView::~PaintingView() {
    *m_life = nullptr;
    // A replay under way stops: at quit the process need not wait for a picture no one sees.
    m_fileLoad->stop();
    saveStrokesDrawnDuringLoad();
    // Saves under way end before the view (and, at quit, the process) does.
    m_saves->waitUntilEnded();
    if (m_autoSaveTimer)
        m_autoSaveTimer->invalidate();
    NotificationCenter::defaultCenter().removeObserver(this);
    m_undoManager.removeAllActions();
}

void PaintingView::makeSubviews() {
    m_vDrawingImage = addSubview(std::make_unique<ui::ImageView>(bounds()));
    m_vDrawingImage->setUserInteractionEnabled(false);
    // Centres the overlay: its origin is the view's centre minus half of the 200×60 size.
    const QRectF overlay(bounds().center() - QPointF(overlaySize.width(), overlaySize.height()) / 2,
                         overlaySize);
    m_vLoadingView = addSubview(std::make_unique<ui::View>(overlay));
    m_vLoadingView->setBackgroundColor(QColor(0, 0, 0, 160));
    m_vProgressBar = m_vLoadingView->addSubview(
        std::make_unique<ui::ProgressView>(QRectF(20, overlaySize.height() / 2 - 1, 160, 2)));
}

void PaintingView::initialize() {
    m_vLoadingView->setHidden(true);
    m_lastPointDrawn = 0;
    makeTextLayer();
    m_imageFileName = defaultImageFileName();
    // The paper is first needed once the screen is up; it decodes meanwhile.
    ui::Image::preloadNamed({m_imageFileName});
    m_undoManager.setGroupsByEvent(false);
    loadSavedTextAndDrawingPoints();
    startAutoSaveTimer();
    // When the drawing is not loaded yet, this replay reads the file on its own thread before
    // drawing.
    drawPendingPointsAsThread();
    observeApplication();
}

QString PaintingView::defaultImageFileName() {
    return QStringLiteral("paper-background");
}

void PaintingView::observeApplication() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserverForName(this, UIApplicationWillResignActiveNotification,
                              [this](const Notification&) { applicationWillResignActive(); });
    center.addObserverForName(this, UIApplicationWillEnterForegroundNotification,
                              [this](const Notification&) { applicationWillEnterForeground(); });
    // Losing the focus resigns active without leaving the foreground: the timer that
    // resigning stopped must run again once the app is active.
    center.addObserverForName(this, UIApplicationDidBecomeActiveNotification,
                              [this](const Notification&) { applicationDidBecomeActive(); });
}

std::optional<QPointF> PaintingView::touchPoint(const ui::TouchSet& touches) const {
    // No touch, or a null first touch, yields none, so every touch handler ignores the event.
    if (touches.empty() || !touches.front())
        return std::nullopt;
    return touches.front()->locationInView(m_vDrawingImage);
}

// A stroke starts with its point three times, so a full run of three exists from its first touch.
// During a replay the point goes to the side list instead.
void PaintingView::touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event*) {
    const std::optional<QPointF> point = touchPoint(touches);
    if (!point)
        return;
    if (m_isLoading) {
        addDuringLoad(*point, 3);
        return;
    }
    drawingUndoCheckpoint();
    m_drawPoints->append(*point, 3);
    drawPendingPoints();
}

void PaintingView::touchesMovedWithEvent(const ui::TouchSet& touches, ui::Event*) {
    const std::optional<QPointF> point = touchPoint(touches);
    if (!point)
        return;
    if (m_isLoading) {
        addDuringLoad(*point, 1);
        return;
    }
    m_drawPoints->append(*point);
    drawPendingPoints();
}

void PaintingView::touchesEndedWithEvent(const ui::TouchSet& touches, ui::Event*) {
    strokeEnded(touches);
}

void PaintingView::touchesCancelledWithEvent(const ui::TouchSet& touches, ui::Event*) {
    strokeEnded(touches);
}

// Ends a stroke with its point twice and then a break. The break makes the renderer stroke the
// path and start the next stroke afresh.
void PaintingView::strokeEnded(const ui::TouchSet& touches) {
    const std::optional<QPointF> point = touchPoint(touches);
    if (!point)
        return;
    if (m_isLoading) {
        addDuringLoad(*point, 2);
        addDuringLoad(QPointF(0, 0), 1);
        return;
    }
    m_drawPoints->append(*point, 2);
    m_drawPoints->append(QPointF(0, 0));
    drawPendingPoints();
    // Only a finished stroke marks the notes as needing a save; the touches before it do not.
    m_drawPoints->setNeedsSave();
}

void PaintingView::addDuringLoad(const QPointF& point, int times) {
    // The side list is drawn incrementally from m_loadStrokesDrawn over whatever the view shows,
    // or over the bare paper if it shows nothing yet. The replay's picture later replaces this
    // image.
    m_strokesDuringLoad.insert(m_strokesDuringLoad.end(), static_cast<std::size_t>(times), point);
    std::optional<ui::Image> base = m_vDrawingImage->image();
    if (!base)
        base = ui::Image::imageNamed(m_imageFileName);
    const NotesRenderer::Result result =
        renderer().render(base, m_strokesDuringLoad, m_loadStrokesDrawn);
    m_loadStrokesDrawn = result.lastPointDrawn;
    m_vDrawingImage->setImage(result.picture);
}

void PaintingView::keepStrokesDrawnDuringLoad() {
    if (m_strokesDuringLoad.empty())
        return;
    // The strokes join the main list after the replayed points as one undo step, and the side
    // list's draw position is reset with it.
    drawingUndoCheckpoint();
    for (const QPointF& point : m_strokesDuringLoad)
        m_drawPoints->append(point);
    m_strokesDuringLoad.clear();
    m_loadStrokesDrawn = 0;
    m_drawPoints->setNeedsSave();
}

NotesRenderer PaintingView::renderer() const {
    // A fresh renderer for each draw, sized to the image view at the screen's scale, with no
    // progress handler or stop flag.
    return NotesRenderer(m_vDrawingImage->bounds().size(), ui::Screen::main().scale());
}

void PaintingView::drawPendingPoints() {
    // From index 0 the picture restarts on the bare paper; otherwise new runs go over what is
    // shown. Example: with 10 points and position 5, the runs at 5, 6 and 7 are drawn, and the
    // position becomes 8.
    const std::optional<ui::Image> base =
        m_lastPointDrawn != 0 ? m_vDrawingImage->image() : ui::Image::imageNamed(m_imageFileName);
    const NotesRenderer::Result result =
        renderer().render(base, m_drawPoints->points(), m_lastPointDrawn);
    m_lastPointDrawn = result.lastPointDrawn;
    m_vDrawingImage->setImage(result.picture);
}

void PaintingView::drawPendingPointsAsThread() {
    // One replay at a time: one asked for meanwhile runs when the current one ends.
    if (m_replayRunning) {
        m_replayPending = true;
        return;
    }
    m_replayRunning = true;
    // Touches from now on wait for the replay's picture.
    m_isLoading = true;
    DetachedThread::detachNewThread(
        [life = m_life, load = m_fileLoad, fromFile = !m_drawingLoaded] {
            replay(life, load, fromFile);
        });
}

void PaintingView::replay(const Life& life, const std::shared_ptr<NotesFileLoad>& load,
                          bool fromFile) {
    // The file is read on this thread, and publish comes before the main-queue hop so that take
    // below sees the result.
    if (fromFile)
        load->publish(loadSavedDrawingPoints());
    std::optional<ReplayJob> job;
    MainQueue::sync([&] {
        // The view may be gone by the time the read ends; then nothing is installed and no job is
        // made.
        if (!*life)
            return;
        if (fromFile)
            if (std::optional<NotesFileLoad::Points> read = load->take())
                (*life)->installSavedDrawingPoints(std::move(*read));
        // The job shares the current list rather than copying it.
        job = (*life)->startLoading();
    });
    if (!job)
        return;
    NotesRenderer painter(job->size, job->scale);
    // The replay does not wait for the main thread: the latest progress is shown with
    // the next frame, and reports made before it is shown go into one.
    auto progress = std::make_shared<ReplayProgress>();
    painter.setStopFlag(&load->stopped());
    painter.setProgressHandler(
        [&life, progress](float value) {
            progress->latest = value;
            // Only the first report since the last one was shown queues a block; later reports
            // just overwrite latest.
            if (progress->queued.exchange(true))
                return;
            MainQueue::async([life, progress] {
                // Cleared before latest is read, so a report made after this point queues a new
                // block.
                progress->queued = false;
                if (*life)
                    (*life)->setLoadingProgress(progress->latest);
            });
        },
        true);
    // Always from index 0 over fresh paper: the replay redraws the whole list.
    const NotesRenderer::Result result =
        painter.render(ui::Image::imageNamed(job->paperName, job->scale), *job->points, 0);
    // Let go of the points first, so the next touch adds to them without a copy.
    job->points.reset();
    // A stopped replay may hold a partial picture; it is dropped without touching the view.
    if (load->stopped())
        return;
    // The picture's copy at the window's size is made off the main thread too, before the
    // frame that shows it.
    if (result.picture) {
        MainQueue::sync([&] {
            // The picture is prepared only when it will be shown: no replay is pending and the
            // paper was not cleared since the job began. These are the same checks finishedLoading
            // makes.
            if (*life && (*life)->showsReplayed(job->paperResets))
                (*life)->m_vDrawingImage->prepareToShow(*result.picture);
        });
        ui::DeviceImageCache::finishCopies();
    }
    // Runs even when there is no picture, so the running and loading flags are reset then too.
    MainQueue::sync([&] {
        if (*life)
            (*life)->finishedLoading(result, job->paperResets);
    });
}

PaintingView::ReplayJob PaintingView::startLoading() {
    m_isLoading = true;
    ReplayJob job{m_drawPoints->shared(), m_imageFileName, m_vDrawingImage->bounds().size(),
                  ui::Screen::main().scale(), m_paperResets};
    // The overlay and its progress bar show only for lists longer than overlayThreshold.
    if (job.points->size() > overlayThreshold) {
        m_vProgressBar->setProgress(0);
        m_vLoadingView->setHidden(false);
        m_vLoadingView->setCornerRadius(15);
        m_vLoadingView->setClipsToBounds(true);
    }
    return job;
}

void PaintingView::setLoadingProgress(float progress) {
    m_vProgressBar->setProgress(progress);
}

void PaintingView::finishedLoading(const NotesRenderer::Result& result, std::uint64_t paperResets) {
    m_vProgressBar->setProgress(1.0);
    m_vLoadingView->setHidden(true);
    m_replayRunning = false;
    // A pending request starts at once and this picture is dropped. m_isLoading stays set, so
    // touches keep going to the side list.
    if (m_replayPending) {
        m_replayPending = false;
        drawPendingPointsAsThread();
        return;
    }
    m_isLoading = false;
    // A paper cleared during the replay makes its picture stale, so the cleared paper stays and
    // the draw position is not taken.
    if (paperResets == m_paperResets) {
        m_lastPointDrawn = result.lastPointDrawn;
        m_vDrawingImage->setImage(result.picture);
    }
    // The strokes drawn meanwhile go over the replayed picture (or the cleared paper).
    keepStrokesDrawnDuringLoad();
    // Points added after the replay took its list, such as the strokes just kept, are drawn once
    // at least one new run of three exists. Example: position 8 and 11 points draws the runs at 8.
    if (m_drawPoints->points().size() >= m_lastPointDrawn + 3)
        drawPendingPoints();
}

bool PaintingView::showsReplayed(std::uint64_t paperResets) const {
    return !m_replayPending && paperResets == m_paperResets;
}

void PaintingView::clearPaper() {
    // Raising the count marks any replay under way as stale for showsReplayed and finishedLoading.
    ++m_paperResets;
    const std::optional<ui::Image> paper = ui::Image::imageNamed(m_imageFileName);
    // The paper is readied for display before it is set, as the replay does with its picture.
    if (paper)
        m_vDrawingImage->prepareToShow(*paper);
    m_vDrawingImage->setImage(paper);
}
