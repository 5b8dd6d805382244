// The notes' drawing: replaying 100 000 points (1 000 strokes) into the tablet panel's
// double-density picture on the replay thread, with the longest stretch the main thread
// spends on the replay's work at a time; drawing one touch move as it comes; and encoding
// a drawing for its file.
#include "SavedStrokes.h"

#include <AtomicFile.h>
#include <Bundle.h>
#include <DetachedThread.h>
#include <Image.h>
#include <NotesDrawingFile.h>
#include <NotesRenderer.h>
#include <PaintingView.h>
#include <Paths.h>
#include <RunLoop.h>
#include <Screen.h>
#include <TextView.h>
#include <Window.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr QSizeF panelSize{276, 580};
constexpr int strokes = 1000;
constexpr int pointsPerStroke = kPointsPerStroke;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<QPointF> hundredThousandPoints() {
    return savedStrokes(strokes);
}

class NotesHome {
public:
    NotesHome() {
        qputenv(Paths::kHomeOverrideVariable, m_home.path().toUtf8());
        ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCES_DIR));
        ui::Image::clearCache();
        ui::Screen::main().setScale(2.0);
    }

private:
    QTemporaryDir m_home;
};

void ReplayHundredThousandPoints(benchmark::State& state) {
    const NotesHome home;
    if (!AtomicFile::write(PaintingView::getDrawingPointsSaveFilePath(),
                           NotesDrawingFile::encode(hundredThousandPoints()))) {
        state.SkipWithError("cannot write the drawing file");
        return;
    }
    std::optional<double> loadSeconds; // the first (cold) open: later ones find caches warm
    double longestTurn = 0;
    for (auto _ : state) {
        const Clock::time_point created = Clock::now();
        auto notes = std::make_unique<PaintingView>(QRectF(QPointF(0, 0), panelSize));
        const double load = secondsSince(created);
        if (!loadSeconds)
            loadSeconds = load;
        const Clock::time_point start = Clock::now();
        while (DetachedThread::runningCount() > 0 || notes->isLoading()) {
            const Clock::time_point turn = Clock::now();
            RunLoop::main().runPending();
            longestTurn = std::max(longestTurn, secondsSince(turn));
        }
        state.SetIterationTime(secondsSince(start));
        if (notes->drawPoints().size() != std::size_t(strokes * pointsPerStroke))
            state.SkipWithError("the drawing did not load");
    }
    state.counters["cold_load_on_main_ms"] = loadSeconds.value_or(0) * 1000;
    state.counters["longest_main_turn_ms"] = longestTurn * 1000;
}
BENCHMARK(ReplayHundredThousandPoints)->UseManualTime()->Unit(benchmark::kMillisecond);

// Encoding the drawing for its file, as each save does on its own thread, by the number of
// strokes.
void EncodeDrawing(benchmark::State& state) {
    const std::vector<QPointF> points = savedStrokes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(NotesDrawingFile::encode(points));
    state.counters["points"] = double(points.size());
    state.SetComplexityN(static_cast<long>(points.size()));
}
BENCHMARK(EncodeDrawing)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The drawing alone, without the hops to the main thread.
void RenderHundredThousandPoints(benchmark::State& state) {
    const NotesHome home;
    const std::vector<QPointF> points = hundredThousandPoints();
    const std::optional<ui::Image> paper =
        ui::Image::imageNamed(QStringLiteral("paper-background"));
    const NotesRenderer renderer(panelSize, 2.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.render(paper, points, 0));
}
BENCHMARK(RenderHundredThousandPoints)->Unit(benchmark::kMillisecond);

void TouchMove(benchmark::State& state) {
    const NotesHome home;
    ui::Window window(QRectF(QPointF(0, 0), panelSize));
    auto* notes = window.addSubview(std::make_unique<PaintingView>(window.bounds()));
    while (DetachedThread::runningCount() > 0 || notes->isLoading())
        RunLoop::main().runPending();
    window.sendTouch(ui::TouchPhase::Began, QPointF(20, 20), 0);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QPointF at(20 + (step % 200), 20 + 0.01 * step + 5 * std::sin(step / 7.0));
        window.sendTouch(ui::TouchPhase::Moved, at, 0);
    }
    window.sendTouch(ui::TouchPhase::Ended, QPointF(20, 20), 0);
    while (DetachedThread::runningCount() > 0)
        RunLoop::main().runPending();
}
BENCHMARK(TouchMove)->Unit(benchmark::kMicrosecond);

// One character typed into the middle of a notes text of the given length, in lines of about
// sixty characters, as the text layer lays it out.
void TypeIntoNotesText(benchmark::State& state) {
    const NotesHome home;
    PaintingView notes(QRectF(QPointF(0, 0), panelSize));
    QString text;
    for (int line = 0; text.size() < state.range(0); ++line)
        text += QStringLiteral("Line %1 of the notes, with a few words to wrap.\n").arg(line);
    text.truncate(state.range(0));
    notes.textNotes().setText(text);
    notes.textNotes().relayoutText();
    notes.textNotes().setSelectedRange({static_cast<int>(text.size() / 2), 0});
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        notes.textNotes().insertText("x");
        state.SetIterationTime(secondsSince(start));
    }
    while (DetachedThread::runningCount() > 0 || notes.isLoading())
        RunLoop::main().runPending();
}
BENCHMARK(TypeIntoNotesText)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
