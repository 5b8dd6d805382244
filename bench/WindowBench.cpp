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
//   window_bench --prepare-long DIR KIND  writes one long text into DIR: a log entry of 1 MB
//                                     (log; log-result: its result 1 MB too), a notes text of 1M
//                                     characters in words (notes-words) or as one word (notes-word);
//                                     or a full log of the longest entries the calculator logs
//                                     (full-log)
//   window_bench --paste              after the start pastes an expression of 1 MB, which stays
//                                     pending (a saved engine state that size is not read back)
//   window_bench --keys N             then presses the "7" key N times, each once the frame
//                                     before has been painted (--log-open: with the log's panel
//                                     open)
//   window_bench --equals             then presses "="
//   window_bench --type               then types "7" on the keyboard, which opens the editor
//   window_bench --refuse KIND        then enters a text of 1 MB that the length limit refuses:
//                                     paste (the display's paste), editor (typed "7", then the
//                                     text put in the editor, then Return), use-expression,
//                                     use-result or edit (the log's actions on the entry of 1 MB
//                                     that --long log or log-result prepares; edit opens the
//                                     editor, then Done)
//
// Prints first_frame_ms (from the start of main() to the first painted frame), longest_stall_ms
// (the longest the main thread did not answer a 1 ms timer after the first frame, until the log
// and the drawing are in), replay_ms and replay_frames (the replay at start, or the undo's, until
// its drawing is shown), and peak_kb (the peak resident memory); with input, key_ms (the median of
// the keys, from the touch to the next painted frame), key_stall_ms (the longest the main thread
// did not answer while the keys were pressed), equals_ms and editor_ms (from the touch or the key
// to the next painted frame); with --refuse, refuse_ms (from the action to the next painted frame,
// which shows the alert), refuse_stall_ms (the longest the main thread did not answer from the
// action to that frame) and refused (1 when the alert is up).
#include "SavedStrokes.h"

#include "AlertView.h"
#include "Application.h"
#include "Bundle.h"
#include "CalculatorAppDelegate.h"
#include "CalculatorViewController.h"
#include "DetachedThread.h"
#include "Device.h"
#include "ExpressionLimit.h"
#include "FontConfigWarmUp.h"
#include "FullLog.h"
#include "KeyButton.h"
#include "KeyboardEntry.h"
#include "LogTableViewController.h"
#include "LongTexts.h"
#include "NotesDrawingFile.h"
#include "PaintingView.h"
#include "PopoverEditLogEntry.h"
#include "QtRunLoopDriver.h"
#include "RunLoop.h"
#include "TableView.h"
#include "TabletInterface.h"
#include "TextView.h"
#include "Utf32Text.h"
#include "ViewTab.h"
#include "Window.h"
#include "WindowHost.h"
#include "iPadViewController.h"
#include "iPhoneViewController.h"

#include <AtomicFile.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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

constexpr qsizetype kLongText = 1'000'000;

// One long text in the home: a log entry, a pending expression or the notes text.
int prepareLong(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication qtApplication(argc, argv);
    qputenv(Paths::kHomeOverrideVariable, argv[2]);
    ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCES_DIR));
    const QString kind = QString::fromUtf8(argv[3]);
    if (kind == QLatin1String("full-log")) {
        (void)savedFullLog(longestLoggedExpression);
        return 0;
    }
    if (kind == QLatin1String("log") || kind == QLatin1String("log-result")) {
        LogTableViewController log;
        const QString result = kind == QLatin1String("log")
                                   ? QStringLiteral("= 1234567.5")
                                   : QStringLiteral("= ") + longExpression(kLongText);
        log.data().push_back(
            LogEntry::initWithExpressionAndResult(longExpression(kLongText), result));
        log.setNeedsSave();
        log.saveLogEntries();
        return 0;
    }
    const QString text =
        kind == QLatin1String("notes-word") ? oneWord(kLongText) : textInWords(kLongText);
    QString error;
    return Utf32Text::write(PaintingView::getTextSaveFilePath(), text, &error) ? 0 : 1;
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

// The visible key with this title, in window coordinates.
std::optional<QPointF> keyCentre(ui::View& view, const QString& title) {
    if (view.isHidden() || view.alpha() <= 0)
        return std::nullopt;
    if (auto* key = dynamic_cast<KeyButton*>(&view); key && key->currentTitle() == title)
        return key->convertPointToView(key->bounds().center(), nullptr);
    for (ui::View* child : view.subviews())
        if (std::optional<QPointF> found = keyCentre(*child, title))
            return found;
    return std::nullopt;
}

// Input after the start, each step once the frame the one before asked for has been painted:
// the times from each touch or key to the next painted frame.
class InputScript {
public:
    InputScript(ui::WindowHost& host, ui::Window& window, CalculatorViewController& calculator,
                const QStringList& args)
        : m_host(host), m_window(window), m_calculator(calculator) {
        const qsizetype keys = args.indexOf(QStringLiteral("--keys"));
        if (args.contains(QStringLiteral("--log-open")))
            m_steps.push_back(Step::OpenLog);
        if (args.contains(QStringLiteral("--paste")))
            m_steps.push_back(Step::Paste);
        if (keys >= 0 && keys + 1 < args.size())
            m_steps.insert(m_steps.end(), args[keys + 1].toInt(), Step::Key);
        if (args.contains(QStringLiteral("--equals")))
            m_steps.push_back(Step::Equals);
        if (args.contains(QStringLiteral("--type")))
            m_steps.push_back(Step::Type);
        addRefusal(args);
        m_clock.start();
    }

    // Runs the script on; true once it is over.
    bool advance() {
        const qint64 now = m_clock.nsecsElapsed();
        if (m_sentAt >= 0) {
            if (m_host.paintedFrames() == m_framesBefore)
                return false;
            record((now - m_sentAt) / 1e6);
            m_sentAt = -1;
            m_doneAt = now;
        }
        // A pause between steps, as between a user's keys.
        if (m_next == m_steps.size() || now - m_doneAt < 150'000'000)
            return m_next == m_steps.size();
        send(m_steps[m_next]);
        return false;
    }

    [[nodiscard]] std::string figures() const {
        std::string text;
        if (!m_keys.empty()) {
            std::vector<double> keys = m_keys;
            std::nth_element(keys.begin(), keys.begin() + keys.size() / 2, keys.end());
            text += " key_ms " + std::to_string(keys[keys.size() / 2]) + " key_stall_ms " +
                    std::to_string(m_keyStall);
        }
        if (m_paste >= 0)
            text += " paste_ms " + std::to_string(m_paste);
        if (m_equals >= 0)
            text += " equals_ms " + std::to_string(m_equals);
        if (m_editor >= 0)
            text += " editor_ms " + std::to_string(m_editor);
        if (m_refuse >= 0)
            text += " refuse_ms " + std::to_string(m_refuse) + " refuse_stall_ms " +
                    std::to_string(m_refuseStall) + " refused " + (refused() ? "1" : "0");
        return text;
    }

private:
    enum class Step { OpenLog, Paste, Key, Equals, Type, Fill, OpenEdit, Refuse };

    void addRefusal(const QStringList& args) {
        const qsizetype at = args.indexOf(QStringLiteral("--refuse"));
        if (at < 0 || at + 1 >= args.size())
            return;
        m_refusal = args[at + 1];
        m_longText = longExpression(kLongText);
        if (m_refusal == QLatin1String("editor"))
            m_steps.insert(m_steps.end(), {Step::Type, Step::Fill});
        else if (m_refusal != QLatin1String("paste"))
            m_steps.push_back(Step::OpenLog);
        if (m_refusal == QLatin1String("edit"))
            m_steps.push_back(Step::OpenEdit);
        m_steps.push_back(Step::Refuse);
    }

    [[nodiscard]] bool refused() const {
        for (const ExpressionLimit* limit : {&std::as_const(m_calculator.expressionLimit()),
                                             &m_calculator.logController()->expressionLimit()})
            if (limit->alert() && limit->alert()->isShown())
                return true;
        return false;
    }

    void sendKey(Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QGuiApplication::sendEvent(&m_host, &press);
        QGuiApplication::sendEvent(&m_host, &release);
    }

    // The 1 MB text in the way the run asked for.
    void sendRefusal() {
        m_refuseProbe.start();
        LogTableViewController& log = *m_calculator.logController();
        if (m_refusal == QLatin1String("paste")) {
            m_calculator.pasteDisplayValue(m_longText);
        } else if (m_refusal == QLatin1String("editor")) {
            sendKey(Qt::Key_Return, QStringLiteral("\r"));
        } else if (m_refusal == QLatin1String("edit")) {
            log.editLogEquationFinished();
        } else {
            log.tableView()->selectRowAtIndexPath({0, 0}, false, ui::TableScrollPosition::None);
            m_refusal == QLatin1String("use-result") ? log.useResult() : log.useExpression();
        }
    }

    void send(Step step) {
        if (step == Step::Key && m_keys.empty())
            m_stall.start();
        m_framesBefore = m_host.paintedFrames();
        m_sentAt = m_clock.nsecsElapsed();
        if (step == Step::Type) {
            sendKey(Qt::Key_7, QStringLiteral("7"));
            return;
        }
        if (step == Step::Fill) {
            m_calculator.keyboardEntry().keyboardEntryViewController()->textBox()->setText(
                m_longText);
            return;
        }
        if (step == Step::OpenEdit) {
            LogTableViewController& log = *m_calculator.logController();
            log.tableView()->selectRowAtIndexPath({0, 0}, false, ui::TableScrollPosition::None);
            log.editLogEquation();
            return;
        }
        if (step == Step::Refuse) {
            // The main thread is held for the whole of the call, before the probe can turn.
            sendRefusal();
            m_refuseCall = (m_clock.nsecsElapsed() - m_sentAt) / 1e6;
            return;
        }
        if (step == Step::OpenLog) {
            if (ViewTab* tab = m_calculator.outlets().vLogTab)
                tab->animateToRightAndNotifyObservers(0.3f, true);
            return;
        }
        if (step == Step::Paste) {
            m_calculator.pasteDisplayValue(longExpression(kLongText) + QLatin1Char('='));
            return;
        }
        const std::optional<QPointF> at =
            keyCentre(m_window, step == Step::Key ? QStringLiteral("7") : QStringLiteral("="));
        if (!at) {
            std::fprintf(stderr, "no place to touch for step %d\n", int(step));
            std::exit(1);
        }
        m_window.sendTouch(ui::TouchPhase::Began, *at, RunLoop::main().now());
        m_window.sendTouch(ui::TouchPhase::Ended, *at, RunLoop::main().now());
    }

    void record(double ms) {
        switch (m_steps[m_next++]) {
        case Step::Key:
            m_keys.push_back(ms);
            m_keyStall = m_stall.longestMs();
            break;
        case Step::Equals:
            m_equals = ms;
            break;
        case Step::Paste:
            m_paste = ms;
            break;
        case Step::Type:
            m_editor = ms;
            break;
        case Step::Refuse:
            m_refuse = ms;
            m_refuseStall = std::max(m_refuseCall, m_refuseProbe.longestMs());
            break;
        case Step::Fill:
        case Step::OpenEdit:
            break;
        case Step::OpenLog:
            // The panel slides open: the pause after it lets the slide end.
            m_doneAt += 1'000'000'000;
            break;
        }
    }

    ui::WindowHost& m_host;
    ui::Window& m_window;
    CalculatorViewController& m_calculator;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QElapsedTimer m_clock;
    qint64 m_sentAt = -1;
    qint64 m_doneAt = 0;
    int m_framesBefore = 0;
    StallProbe m_stall;
    std::vector<double> m_keys;
    double m_keyStall = 0;
    double m_paste = -1;
    double m_equals = -1;
    double m_editor = -1;
    QString m_refusal;
    QString m_longText;
    StallProbe m_refuseProbe;
    double m_refuse = -1;
    double m_refuseCall = 0;
    double m_refuseStall = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--prepare") == 0)
        return prepare(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--prepare-long") == 0)
        return prepareLong(argc, argv);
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
    LogTableViewController::readSavedLogAfterNextFrame();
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
    InputScript input(host, delegate.window(), *calculator, args);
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
        const LogTableViewController* log = calculator->logController();
        if (!notes || notes->isLoading() || (log && log->isLoading()) ||
            DetachedThread::runningCount() > 0)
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
        if (!input.advance())
            return;
        std::printf("first_frame_ms %lld longest_stall_ms %.1f replay_ms %lld replay_frames %d "
                    "peak_kb %ld%s\n",
                    static_cast<long long>(firstFrame), probe.longestMs(),
                    static_cast<long long>(replayEnd - replayStart), replayFrames + replayEndFrames,
                    peakKilobytes(), input.figures().c_str());
        QGuiApplication::quit();
    });
    poll.start(0);
    const int status = QGuiApplication::exec();
    application.setDelegate(nullptr);
    return status;
}
