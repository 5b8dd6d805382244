// A leather colour change on the tablet at scale 2, with the generated theme images: the
// recolouring of the organiser's four images alone (the time the main thread is blocked
// while the overlay is up), and the whole way from the setting's change to the frame that
// shows the new organiser (overlay drawn, recolouring, texture change, drawing).
#include <Application.h>
#include <Bundle.h>
#include <CalculatorAppDelegate.h>
#include <Image.h>
#include <ManualClock.h>
#include <OffscreenRenderer.h>
#include <Paths.h>
#include <Screen.h>
#include <SettingKeys.h>
#include <SettingsManager.h>
#include <TabletInterface.h>
#include <TabletTheme.h>
#include <Window.h>
#include <iPadViewController.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The calculator launched offscreen on the manual clock over a temporary home.
class LaunchedTablet {
public:
    LaunchedTablet() {
        qputenv(Paths::kHomeOverrideVariable, m_home.path().toUtf8());
        ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCES_DIR));
        ui::Screen::main().setScale(2.0);
        m_delegate = std::make_unique<CalculatorAppDelegate>(
            std::make_unique<ui::Window>(QRectF(0, 0, 768, 1024)),
            std::make_unique<iPadViewController>(std::make_unique<TabletInterface>()));
        ui::Application::shared().setDelegate(m_delegate.get());
        ui::Application::shared().finishLaunching();
        window().layoutIfNeeded();
        m_clock.advance(1.0);
    }
    ~LaunchedTablet() {
        ui::Application::shared().setDelegate(nullptr);
        m_delegate.reset();
        qunsetenv(Paths::kHomeOverrideVariable);
    }
    LaunchedTablet(const LaunchedTablet&) = delete;
    LaunchedTablet& operator=(const LaunchedTablet&) = delete;

    [[nodiscard]] static bool hasThemeImages() {
        return ui::Image::imageNamed(QStringLiteral("leather-raw.png")).has_value();
    }
    [[nodiscard]] ui::Window& window() const { return m_delegate->window(); }
    [[nodiscard]] iPadViewController& screen() const {
        return static_cast<iPadViewController&>(m_delegate->viewController());
    }
    ManualClock& clock() { return m_clock; }

private:
    QTemporaryDir m_home;
    ManualClock m_clock;
    std::unique_ptr<CalculatorAppDelegate> m_delegate;
};

// Switches between presets 0 and 1, which differ in every image, so each change
// recolours all four.
template <typename Change> void runLeatherChanges(benchmark::State& state, Change change) {
    LaunchedTablet tablet;
    if (!LaunchedTablet::hasThemeImages()) {
        state.SkipWithError("theme images not found; build app_resources first");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        value = 1 - value;
        change(state, tablet, value);
    }
}

void ColorizeLeather(benchmark::State& state) {
    runLeatherChanges(state, [](benchmark::State&, LaunchedTablet& tablet, int value) {
        tablet.screen().theme()->colorizeLeatherWithLeatherColorValue(value);
    });
}
BENCHMARK(ColorizeLeather)->Unit(benchmark::kMillisecond);

void LeatherChangeToOrganiserOnScreen(benchmark::State& state) {
    runLeatherChanges(state, [](benchmark::State& running, LaunchedTablet& tablet, int value) {
        SettingsManager::setSettingWithInt(LeatherColorKey, value);
        // The frame that shows the overlay, then the deferred recolouring and the next frame.
        benchmark::DoNotOptimize(ui::OffscreenRenderer::render(tablet.window(), 2.0));
        tablet.clock().advance(0);
        benchmark::DoNotOptimize(ui::OffscreenRenderer::render(tablet.window(), 2.0));
        running.PauseTiming();
        tablet.clock().advance(1.0);
        running.ResumeTiming();
    });
}
BENCHMARK(LeatherChangeToOrganiserOnScreen)->Unit(benchmark::kMillisecond);

} // namespace
