#pragma once

#include "NotesFileLoad.h"
#include "NotesPointList.h"
#include "NotesRenderer.h"

#include <OrderedSaves.h>
#include <TextViewDelegate.h>
#include <UndoManager.h>
#include <View.h>

#include <QPointF>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class NotesTextContainer;
class Timer;

namespace ui {
class ImageView;
class ProgressView;
class TextView;
} // namespace ui

// The notes: a sheet of paper drawn on with a finger (the mouse), with a text layer
// over it. Every touch position goes into one list of points where (0, 0) ends a
// stroke. New points are drawn at once on the main thread; the whole list is drawn
// again on a thread of its own at start-up (which also reads the saved points there)
// and after undo or redo, with a progress overlay when it is long. Strokes drawn while
// that runs are drawn over the picture shown and join the notes when it ends. Points
// and text are saved every 59 seconds when changed and at once when the app resigns
// active, both on threads of their own.
class PaintingView : public ui::View, public ui::TextViewDelegate {
public:
    explicit PaintingView(const QRectF& frame);
    ~PaintingView() override;

    // Used by the screens.
    void erase();
    void undo();
    void redo();
    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canRedo() const;
    [[nodiscard]] QString undoName() const;
    [[nodiscard]] QString redoName() const;
    // The drawing with the text layer over it, as on screen.
    [[nodiscard]] std::optional<ui::Image> getNotesAsImage() const;
    void setImageFileName(const QString& name) { m_imageFileName = name; }
    [[nodiscard]] const QString& imageFileName() const { return m_imageFileName; }
    // The paper a new notes view draws on.
    [[nodiscard]] static QString defaultImageFileName();

    // The text layer.
    void setTextViewFrame(const QRectF& frame);
    // Reserves the areas of `views` (moved by `offset`, shrunk by `inset` at each side)
    // where they are now on screen; the text flows around them.
    void setExclusionForViews(const std::vector<const ui::View*>& views, const QPointF& offset,
                              const QPointF& inset);
    void updateTextLayout();
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    // The notes have no text-entry mode.
    [[nodiscard]] bool isTextMode() const { return false; }
    [[nodiscard]] bool isTextViewFirstResponder() const;
    void buttonPressed();

    void touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void touchesMovedWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void touchesEndedWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void touchesCancelledWithEvent(const ui::TouchSet& touches, ui::Event* event) override;

    void applicationWillResignActive();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();

    [[nodiscard]] const std::vector<QPointF>& drawPoints() const { return m_drawPoints->points(); }
    [[nodiscard]] std::uint64_t lastPointDrawn() const { return m_lastPointDrawn; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool needsSave() const { return m_drawPoints->needsSave(); }
    [[nodiscard]] ui::ImageView& drawingImage() const { return *m_vDrawingImage; }
    [[nodiscard]] ui::TextView& textNotes() const { return *m_tvTextNotes; }
    [[nodiscard]] NotesTextContainer& textContainer() const { return *m_textContainer; }
    [[nodiscard]] ui::View& loadingView() const { return *m_vLoadingView; }
    [[nodiscard]] ui::ProgressView& progressBar() const { return *m_vProgressBar; }
    [[nodiscard]] const std::shared_ptr<Timer>& autoSaveTimer() const { return m_autoSaveTimer; }

    [[nodiscard]] static QString getDrawingPointsSaveFilePath();
    [[nodiscard]] static QString getTextSaveFilePath();
    // A damaged file moves aside under this name (a number added when taken) before
    // the notes start empty, so the next save cannot overwrite it.
    [[nodiscard]] static QString keptAsidePath(const QString& path);

    static constexpr double autoSaveInterval = 59.0;
    // Far above what drawing makes (about 90 bytes a point, so some 2 800 000 points; an
    // hour of drawing without pause is about 200 000, and a drawing of a million points,
    // which the notes save, must open again) and what the text can be (the notes never
    // type text: it is the text read at start or none). Larger files are refused at
    // start like damaged ones, and so is a text file without a byte-order mark that holds
    // more characters than fit in the bound once saved with one: the text the notes keep
    // is at most Utf32Text::maxLength(maxTextFileBytes) characters, so its save reads back.
    static constexpr qint64 maxDrawingFileBytes = 256 << 20;
    static constexpr qint64 maxTextFileBytes = 4 << 20;
    static constexpr std::size_t overlayThreshold = 300;
    // How long the notes, going, wait for their file's read to keep what was drawn meanwhile.
    static constexpr std::chrono::milliseconds fileReadWait{2000};

private:
    // What a replay draws, taken on the main thread while nothing changes it.
    struct ReplayJob {
        NotesPointList::Points points;
        QString paperName; // looked up on the replay's thread: the first time decodes it
        QSizeF size;
        double scale = 1.0;
        std::uint64_t paperResets = 0;
    };
    using Life = std::shared_ptr<PaintingView*>;
    struct ReplayProgress {
        std::atomic<float> latest{0};
        std::atomic<bool> queued{false};
    };

    void initialize();
    void makeSubviews();
    void makeTextLayer();
    void observeApplication();
    [[nodiscard]] std::optional<QPointF> touchPoint(const ui::TouchSet& touches) const;
    void strokeEnded(const ui::TouchSet& touches);
    // While a replay runs: the points are kept aside and drawn over the picture shown.
    void addDuringLoad(const QPointF& point, int times);
    // Adds the strokes kept aside to the notes, as one step to undo.
    void keepStrokesDrawnDuringLoad();
    // The notes go during a replay: saves the strokes kept aside with the drawing, first
    // waiting for the file's read when it has not ended (it is short next to the replay).
    void saveStrokesDrawnDuringLoad();

    void drawPendingPoints();
    void drawPendingPointsAsThread();
    static void replay(const Life& life, const std::shared_ptr<NotesFileLoad>& load, bool fromFile);
    [[nodiscard]] ReplayJob startLoading();
    void setLoadingProgress(float progress);
    void finishedLoading(const NotesRenderer::Result& result, std::uint64_t paperResets);
    // Whether a replay's picture is shown when it ends: no later replay waits and the paper
    // was not cleared meanwhile.
    [[nodiscard]] bool showsReplayed(std::uint64_t paperResets) const;
    [[nodiscard]] NotesRenderer renderer() const;
    void clearPaper();

    void drawingUndoCheckpoint();
    void drawingUndoCheckpoint(const std::optional<QString>& name);
    void notesUndoCheckpoint(const std::optional<QString>& name);
    void undoLastDrawing(NotesPointList::Points points);
    void undoLastNotes(const QString& text);

    void loadSavedTextAndDrawingPoints();
    // Files that exist but could not be read: they are not saved over.
    struct KeptFiles {
        bool drawing = false;
        bool text = false;
    };
    // None: the file exists and could not be read.
    void installSavedDrawingPoints(std::optional<std::vector<QPointF>> points);
    [[nodiscard]] static std::optional<std::vector<QPointF>> loadSavedDrawingPoints();
    [[nodiscard]] static std::optional<QString> loadSavedText();
    void keepFile(bool KeptFiles::*file);
    void startAutoSaveTimer();
    void saveInNewThread();
    void saveInBackground();
    // Writes the notes unless a save of a later change already has; any thread.
    static void saveInOrder(NotesPointList& list, OrderedSaves& saves, const QString& text,
                            std::uint64_t changeCount, KeptFiles kept);
    [[nodiscard]] static bool saveDrawingPoints(const std::vector<QPointF>& points);
    [[nodiscard]] static bool saveText(const QString& text);

    ui::ImageView* m_vDrawingImage = nullptr;
    ui::TextView* m_tvTextNotes = nullptr;
    ui::View* m_vLoadingView = nullptr;
    ui::ProgressView* m_vProgressBar = nullptr;
    std::uint64_t m_lastPointDrawn = 0;
    // Shared with the save threads, which may outlive the view.
    std::shared_ptr<NotesPointList> m_drawPoints = std::make_shared<NotesPointList>();
    std::shared_ptr<OrderedSaves> m_saves = std::make_shared<OrderedSaves>();
    bool m_isLoading = false;
    bool m_drawingLoaded = false; // read from its file, or erased before that
    KeptFiles m_keptFiles;
    std::shared_ptr<Timer> m_autoSaveTimer;
    QString m_imageFileName;

    NotesTextContainer* m_textContainer = nullptr;
    UndoManager m_undoManager;
    // Cleared when the view goes, so work from other threads finds it gone.
    Life m_life = std::make_shared<PaintingView*>(this);
    // Shared with the replay: the file's points, and the word to stop when the view goes.
    std::shared_ptr<NotesFileLoad> m_fileLoad = std::make_shared<NotesFileLoad>();
    std::vector<QPointF> m_strokesDuringLoad;
    std::uint64_t m_loadStrokesDrawn = 0;
    bool m_replayRunning = false;
    bool m_replayPending = false;
    // Counts pictures set without a replay (erase), so an older replay's picture is dropped.
    std::uint64_t m_paperResets = 0;
};
