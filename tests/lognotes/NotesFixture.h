/*
 * Gives each notes test a fresh setting: SetUp points the home override at a temporary folder,
 * writes a 60 by 80 paper image of paperColour into a temporary resource folder, sets the screen
 * scale to 1 and makes a 300 by 400 window, and TearDown undoes these in reverse. Tests call
 * openNotes to add a PaintingView, drive it with stroke, which sends touches through the window at
 * times from the manual clock, and read the result with picture. waitForThreads runs before any
 * view is removed and before teardown, so every detached thread has ended and the work it posted
 * to the main loop has run.
 */
#pragma once

#include <PaintingView.h>

#include <Bundle.h>
#include <DetachedThread.h>
#include <Image.h>
#include <ImageView.h>
#include <ManualClock.h>
#include <Paths.h>
#include <RunLoop.h>
#include <Screen.h>
#include <SystemLog.h>
#include <Window.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Fill of the generated paper image; tests compare pixels against it to tell untouched paper from
// ink.
inline const QColor paperColour(250, 246, 230);

inline QString fixturePath(const char* name) {
    return QStringLiteral(CALC_SOURCE_DIR "/tests/fixtures/notes/") + QLatin1String(name);
}

// The notes over a temporary Library folder, with a manual clock, a plain paper image
// and one point per pixel, in a window so touches take the window's path.
class NotesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_resources.isValid());
        // Set before the window or any view exists, so files found through the home override are
        // in this test's temporary folder.
        qputenv(Paths::kHomeOverrideVariable, m_home.path().toUtf8());
        QImage paper(60, 80, QImage::Format_ARGB32);
        paper.fill(paperColour);
        ASSERT_TRUE(paper.save(m_resources.filePath(QStringLiteral("paper-background.png"))));
        ui::Bundle::main().setResourceDirectory(m_resources.path());
        // Cleared after the resource folder changes, so a paper image cached by an earlier test is
        // not reused.
        ui::Image::clearCache();
        // Saved for TearDown; at scale 1 one point is one pixel, so picture coordinates equal
        // notes coordinates.
        m_savedScale = ui::Screen::main().scale();
        ui::Screen::main().setScale(1.0);
        m_window = std::make_unique<ui::Window>(QRectF(0, 0, 300, 400));
    }

    void TearDown() override {
        waitForThreads();
        m_window.reset();
        ui::Screen::main().setScale(m_savedScale);
        ui::Image::clearCache();
        qunsetenv(Paths::kHomeOverrideVariable);
    }

    // A notes view at (10, 10) in the window, with its start-up replay finished.
    PaintingView& openNotes(QSizeF size = QSizeF(60, 80)) {
        // Closing first lets a test call openNotes again to get a fresh view over the same files.
        closeNotes();
        m_notes =
            m_window->addSubview(std::make_unique<PaintingView>(QRectF(QPointF(10, 10), size)));
        waitForThreads();
        return *m_notes;
    }

    void closeNotes() {
        if (!m_notes)
            return;
        waitForThreads();
        m_notes->removeFromSuperview();
        m_notes = nullptr;
    }

    static void waitForThreads() {
        // Fails the test if the loop gives up before every detached thread has ended; runPending
        // then runs what they posted back.
        ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
        RunLoop::main().runPending();
    }

    // A stroke through the window, in the notes' coordinates.
    void stroke(const std::vector<QPointF>& points) {
        // Points are offset by the view's frame origin: (20, 40) in notes framed at (10, 10) goes
        // to the window as (30, 50).
        const QPointF origin = m_notes->frame().topLeft();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const ui::TouchPhase phase = i == 0 ? ui::TouchPhase::Began : ui::TouchPhase::Moved;
            m_window->sendTouch(phase, origin + points[i], m_clock.now());
        }
        // The last point is sent again as Ended, so a one-point list is a tap; the list must not
        // be empty.
        m_window->sendTouch(ui::TouchPhase::Ended, origin + points.back(), m_clock.now());
        m_clock.advance(0);
    }

    [[nodiscard]] QImage picture() const {
        const auto& image = m_notes->drawingImage().image();
        // An empty QImage while the view has no drawing image.
        return image ? image->qimage() : QImage();
    }

    static void install(const char* fixture, const QString& target) {
        // Removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(fixturePath(fixture), target));
    }

    [[nodiscard]] static QString systemLog() {
        QFile file(SystemLog::logFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    [[nodiscard]] QString homePath(const QString& name) const { return m_home.filePath(name); }

    ManualClock m_clock;
    std::unique_ptr<ui::Window> m_window;
    PaintingView* m_notes = nullptr;

private:
    QTemporaryDir m_home;
    QTemporaryDir m_resources;
    double m_savedScale = 2.0;
};
