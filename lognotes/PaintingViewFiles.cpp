#include "PaintingView.h"

#include "NotesDrawingFile.h"

#include <AtomicFile.h>
#include <BoundedFile.h>
#include <DetachedThread.h>
#include <Paths.h>
#include <SaveOutcome.h>
#include <SystemLog.h>
#include <TextView.h>
#include <Timer.h>
#include <Utf32Text.h>

#include <QFile>

#include <exception>

namespace {

// Keeps a damaged file out of the way of the next save, and tells the user where.
void keepAside(const QString& path) {
    const QString aside = PaintingView::keptAsidePath(path);
    if (!QFile::rename(path, aside))
        return;
    SystemLog::write("Kept the damaged file as %@", aside);
    SaveOutcome::reportSetAside(SaveOutcome::Kind::Notes, path, aside);
}

} // namespace

QString PaintingView::getDrawingPointsSaveFilePath() {
    return QStringLiteral("%1/%2").arg(Paths::libraryDirectory(),
                                       QStringLiteral("calculator_notes_drawing.txt"));
}

QString PaintingView::getTextSaveFilePath() {
    return QStringLiteral("%1/%2").arg(Paths::libraryDirectory(),
                                       QStringLiteral("calculator_notes_text.txt"));
}

QString PaintingView::keptAsidePath(const QString& path) {
    QString aside = path + QStringLiteral(".damaged");
    for (int n = 2; QFile::exists(aside); ++n)
        aside = QStringLiteral("%1.damaged-%2").arg(path).arg(n);
    return aside;
}

void PaintingView::loadSavedTextAndDrawingPoints() {
    m_drawPoints->clearNeedsSave();
    m_tvTextNotes->setTextColor(Qt::black);
    const std::optional<QString> text = loadSavedText();
    if (!text)
        keepFile(&KeptFiles::text);
    m_tvTextNotes->setText(text.value_or(QString()));
    // The drawing is read by the start-up replay, off the main thread; strokes drawn
    // meanwhile are kept aside until it is in.
    m_isLoading = true;
}

void PaintingView::installSavedDrawingPoints(std::optional<std::vector<QPointF>> points) {
    if (!points)
        keepFile(&KeptFiles::drawing);
    // Erased while the file was read: the notes stay as erased.
    if (m_drawingLoaded)
        return;
    m_drawingLoaded = true;
    if (points)
        m_drawPoints->replace(std::move(*points));
}

void PaintingView::keepFile(bool KeptFiles::*file) {
    m_keptFiles.*file = true;
    SaveOutcome::reportUnreadable(SaveOutcome::Kind::Notes);
}

std::optional<std::vector<QPointF>> PaintingView::loadSavedDrawingPoints() {
    const QString path = getDrawingPointsSaveFilePath();
    const BoundedFile::Result file = BoundedFile::read(path, maxDrawingFileBytes);
    if (file.verdict == BoundedFile::Verdict::Unreadable) {
        // Perhaps only for now (its permissions, the disk): left as it is, never saved over.
        SystemLog::write("Could not read %@: %@; it is not saved over", path, file.error);
        return std::nullopt;
    }
    if (file.verdict == BoundedFile::Verdict::Read) {
        try {
            return NotesDrawingFile::decode(file.bytes);
        } catch (const std::exception& error) {
            SystemLog::write("%@", error.what());
        }
    } else if (file.verdict == BoundedFile::Verdict::TooLarge) {
        SystemLog::write("%@", file.error);
    }
    SystemLog::write("Error reading notes entries from disk.");
    if (file.verdict == BoundedFile::Verdict::Read ||
        file.verdict == BoundedFile::Verdict::TooLarge)
        keepAside(path);
    return std::vector<QPointF>();
}

std::optional<QString> PaintingView::loadSavedText() {
    const QString path = getTextSaveFilePath();
    const BoundedFile::Result file = BoundedFile::read(path, maxTextFileBytes);
    QString error = file.error;
    if (file.verdict == BoundedFile::Verdict::Read) {
        if (std::optional<QString> text =
                Utf32Text::decodeFile(file.bytes, path, maxTextFileBytes, &error))
            return text;
    }
    if (file.verdict == BoundedFile::Verdict::Unreadable) {
        SystemLog::write("Could not read %@: %@; it is not saved over", path, error);
        return std::nullopt;
    }
    SystemLog::write("Error reading text from disk: %@", error);
    if (file.verdict != BoundedFile::Verdict::Missing)
        keepAside(path);
    return QString();
}

void PaintingView::startAutoSaveTimer() {
    m_autoSaveTimer = Timer::scheduledTimerWithTimeInterval(
        autoSaveInterval, TimerRepeat::Repeating, [life = m_life](Timer&) {
            if (*life)
                (*life)->saveInNewThread();
        });
}

void PaintingView::saveInNewThread() {
    if (m_drawPoints->needsSave())
        saveInBackground();
}

void PaintingView::saveInBackground() {
    // The main thread only hands the text (shared, not copied) and the change count over;
    // the points are copied and encoded on the save's own thread.
    m_saves->handedOver();
    DetachedThread::detachNewThread(
        [list = m_drawPoints, saves = m_saves, text = m_tvTextNotes->text(),
         changeCount = m_drawPoints->changeCount(), kept = m_keptFiles] {
            if (list->needsSave())
                saveInOrder(*list, *saves, text, changeCount, kept);
            saves->ended();
        });
}

void PaintingView::saveInOrder(NotesPointList& list, OrderedSaves& saves, const QString& text,
                               std::uint64_t changeCount, KeptFiles kept) {
    const bool saved = saves.write(changeCount, [&] {
        // The points as they are now, never older than `changeCount`. A file kept as it is
        // counts as saved: nothing more can be done for it in this run.
        const bool pointsSaved = kept.drawing || saveDrawingPoints(list.snapshot().points);
        const bool textSaved = kept.text || saveText(text);
        SaveOutcome::report(SaveOutcome::Kind::Notes, pointsSaved && textSaved,
                            pointsSaved ? getTextSaveFilePath() : getDrawingPointsSaveFilePath());
        return pointsSaved && textSaved;
    });
    if (saved)
        list.markSavedAt(changeCount);
}

bool PaintingView::saveDrawingPoints(const std::vector<QPointF>& points) {
    try {
        const QByteArray bytes =
            NotesDrawingFile::encode(NotesDrawingFile::closedForSaving(points));
        if (AtomicFile::write(getDrawingPointsSaveFilePath(), bytes))
            return true;
        SystemLog::write("Error writing notes entries to disk.");
    } catch (const std::exception& error) {
        SystemLog::write("Exception writing drawing points to disk: %@", error.what());
    }
    return false;
}

bool PaintingView::saveText(const QString& text) {
    try {
        QString error;
        if (Utf32Text::write(getTextSaveFilePath(), text, &error))
            return true;
        SystemLog::write("Error writing text to disk: %@", error);
    } catch (const std::exception& error) {
        SystemLog::write("Exception saving text to disk: %@", error.what());
    }
    return false;
}

void PaintingView::saveStrokesDrawnDuringLoad() {
    if (m_strokesDuringLoad.empty())
        return;
    if (!m_drawingLoaded) {
        std::optional<NotesFileLoad::Points> read = m_fileLoad->waitAndTake(fileReadWait);
        if (!read || !*read) {
            SystemLog::write("The strokes drawn while the drawing was read are not saved: the "
                             "drawing could not be read");
            return;
        }
        installSavedDrawingPoints(std::move(*read));
    }
    keepStrokesDrawnDuringLoad();
    saveInBackground();
}

void PaintingView::applicationWillResignActive() {
    // Strokes drawn during a replay are saved with the drawing once that has been read.
    if (m_drawingLoaded)
        keepStrokesDrawnDuringLoad();
    // At once, off the main thread; still after any timed save of an older change that is
    // under way, and the process waits for it before it ends.
    if (m_drawPoints->needsSave())
        saveInBackground();
    if (m_autoSaveTimer)
        m_autoSaveTimer->invalidate();
    m_autoSaveTimer.reset();
}

void PaintingView::applicationWillEnterForeground() {
    if (m_autoSaveTimer)
        m_autoSaveTimer->invalidate();
    startAutoSaveTimer();
}

void PaintingView::applicationDidBecomeActive() {
    if (!m_autoSaveTimer)
        startAutoSaveTimer();
}
