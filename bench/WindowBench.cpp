// The app in its real window (run it on a display, e.g. Xvfb), one measurement a run; the script
// bench/window_bench runs it several times and prints medians with the machine's load.
//
//   window_bench --prepare DIR [STROKES]  writes a full log and a drawing of 1 000 strokes
//                                     (100 000 points), or of STROKES strokes, into DIR
//   window_bench [--device phone]     starts the app as main() does, in the home CALCULATOR_HOME,
//                                     and runs until the drawing is on screen
//   window_bench --undo               then erases the drawing and undoes that: a replay of the
//                                     whole drawing while the window paints
//   window_bench --minimal            a plain window of the tablet's size, for comparison
//
// Prints first_frame_ms (from the start of main() to the first painted frame), longest_stall_ms
// (the longest the main thread did not answer a 1 ms timer after the first frame), replay_ms and
// replay_frames (the replay at start, or the undo's, until its drawing is shown), and peak_kb (the
// peak resident memory).
#include "SavedStrokes.h"

#include "Application.h"
#include "Bundle.h"
#include "CalculatorAppDelegate.h"
#include "CalculatorViewController.h"
#include "DetachedThread.h"
#include "Device.h"
#include "FontConfigWarmUp.h"
#include "FullLog.h"
#include "NotesDrawingFile.h"
#include "PaintingView.h"
#include "QtRunLoopDriver.h"
#include "RunLoop.h"
#include "TabletInterface.h"
#include "Window.h"
#include "WindowHost.h"
#include "iPadViewController.h"
#include "iPhoneViewController.h"

#include <AtomicFile.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

int prepare(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication qtApplication(argc, argv);
    qputenv(Paths::kHomeOverrideVariable, argv[2]);
    const int strokes = argc > 3 ? std::atoi(argv[3]) : 1000;
    ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCES_DIR));
    (void)savedFullLog();
    const bool written = AtomicFile::write(PaintingView::getDrawingPointsSaveFilePath(),
                                           NotesDrawingFile::encode(savedStrokes(strokes)));
    return written ? 0 : 1;
}

long peakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

class MinimalWindow : public QRasterWindow {
public:
    int frames = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++frames;
        QPainter(this).fillRect(QRect(QPoint(0, 0), size()), Qt::darkGray);
    }
};

int minimal(QElapsedTimer& sinceStart) {
    MinimalWindow window;
    window.resize(768, 1024);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.frames == 0)
            return;
        std::printf("first_frame_ms %lld peak_kb %ld\n",
                    static_cast<long long>(sinceStart.elapsed()), peakKilobytes());
        QGuiApplication::quit();
    });
    poll.start(0);
    return QGuiApplication::exec();
}

// Watches the main thread from a 1 ms timer: the longest gap between two of its turns.
class StallProbe {
public:
    StallProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start() {
        m_clock.start();
        m_last = 0;
        m_timer.start(1);
    }
    [[nodiscard]] double longestMs() const { return m_longest / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--prepare") == 0)
        return prepare(argc, argv);
    // As the app does; the minimal window stays a bare Qt window.
    std::optional<ui::FontConfigWarmUp> fontConfig;
    if (std::none_of(argv + 1, argv + argc,
                     [](const char* arg) { return std::strcmp(arg, "--minimal") == 0; }))
        fontConfig.emplace();
    QGuiApplication qtApplication(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.contains(QStringLiteral("--minimal")))
        return minimal(sinceStart);
    ui::WindowHost::connectAccessibility();
    fontConfig->wait();
    const bool phone = args.contains(QStringLiteral("phone"));
    const bool undo = args.contains(QStringLiteral("--undo"));
    const ui::DeviceProfile profile =
        phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet();
    ui::Device::current().setProfile(profile);
    std::unique_ptr<CalculatorViewController> screen;
    if (phone)
        screen = std::make_unique<iPhoneViewController>();
    else
        screen = std::make_unique<iPadViewController>(std::make_unique<TabletInterface>());
    CalculatorViewController* calculator = screen.get();
    ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCES_DIR));
    QtRunLoopDriver runLoopDriver(RunLoop::main());
    CalculatorAppDelegate delegate(
        std::make_unique<ui::Window>(QRectF(QPointF(0, 0), profile.portraitSize)),
        std::move(screen));
    ui::Application& application = ui::Application::shared();
    application.setDelegate(&delegate);
    const std::unique_ptr<ui::WindowHost> shown =
        ui::WindowHost::showLaunched(delegate.window(), QStringLiteral("Calculator"));
    ui::WindowHost& host = *shown;

    StallProbe probe;
    qint64 firstFrame = -1;
    qint64 replayStart = -1;
    int replayFrames = 0;
    // The replay ends when the drawing it loaded is shown; other threads (the desktop's mail
    // check) may still run then, and the bench waits for them only to quit cleanly.
    bool seenLoading = false;
    qint64 replayEnd = -1;
    int replayEndFrames = 0;
    bool undone = !undo;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        PaintingView* notes = calculator->outlets().vNotesPainting;
        if (firstFrame < 0) {
            if (host.paintedFrames() == 0)
                return;
            firstFrame = sinceStart.elapsed();
            replayStart = firstFrame;
            replayFrames = -host.paintedFrames();
            probe.start();
        }
        if (notes && notes->isLoading())
            seenLoading = true;
        else if (seenLoading && replayEnd < 0) {
            replayEnd = sinceStart.elapsed();
            replayEndFrames = host.paintedFrames();
        }
        if (!notes || notes->isLoading() || DetachedThread::runningCount() > 0)
            return;
        if (replayEnd < 0) {
            replayEnd = sinceStart.elapsed();
            replayEndFrames = host.paintedFrames();
        }
        if (!undone) {
            undone = true;
            replayStart = sinceStart.elapsed();
            replayFrames = -host.paintedFrames();
            seenLoading = false;
            replayEnd = -1;
            notes->erase();
            notes->undo();
            return;
        }
        std::printf("first_frame_ms %lld longest_stall_ms %.1f replay_ms %lld replay_frames %d "
                    "peak_kb %ld\n",
                    static_cast<long long>(firstFrame), probe.longestMs(),
                    static_cast<long long>(replayEnd - replayStart),
                    replayFrames + replayEndFrames, peakKilobytes());
        QGuiApplication::quit();
    });
    poll.start(0);
    const int status = QGuiApplication::exec();
    application.setDelegate(nullptr);
    return status;
}
