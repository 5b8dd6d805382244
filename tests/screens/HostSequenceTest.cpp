// Sequences of resizes, turns, panel clicks and typed keys, at any speed, through the desktop
// window itself: its event loop, its frames and the running animations. Once the animations
// end the screen is laid out as a fresh start at the final size lays it out, with the same
// panels open in the same order, and shows the same texts.
#include "DeviceFixture.h"

#include <Animator.h>
#include <ViewTab.h>
#include <WindowHost.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <random>
#include <sstream>

namespace {

// The seed the sequences come from, and how many are run.
constexpr unsigned firstSeed = 5200;
constexpr unsigned sequenceCount = 24;
// A quarter of a pixel per point keeps the frames cheap.
constexpr double pixelsPerPoint = 0.125;

struct Step {
    enum class Kind { Width, Turn, ClickLog, ClickNotes, Type } kind;
    int width = 0;    // points, at the window's height
    QString keys;     // typed one per frame
    std::vector<int> widths; // while typing, a width after each key
    double pause = 0; // seconds before the next step
};

std::string describe(const Step& step) {
    std::ostringstream out;
    switch (step.kind) {
    case Step::Kind::Width:
        out << "width " << step.width;
        break;
    case Step::Kind::Turn:
        out << "Ctrl+R";
        break;
    case Step::Kind::ClickLog:
        out << "click LOG";
        break;
    case Step::Kind::ClickNotes:
        out << "click NOTES";
        break;
    case Step::Kind::Type:
        out << "type \"" << QString(step.keys).replace(QLatin1Char('\n'), QLatin1String("\\n")).toStdString()
            << '"';
        for (const int width : step.widths)
            out << ' ' << width;
        break;
    }
    out << ", " << std::lround(step.pause * 1000) << " ms";
    return out.str();
}

// Resizes (often several at once), a few turns, panel clicks and calculations typed
// with Return, each followed by a pause of 0 to 500 ms; a pause of nothing is common.
std::vector<Step> generate(unsigned seed) {
    std::mt19937 random(seed);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    const auto pause = [&] { return below(3) == 0 ? 0.0 : below(501) / 1000.0; };
    std::vector<Step> steps;
    const int count = 4 + below(9);
    for (int i = 0; i < count; ++i) {
        Step step;
        const int kind = below(10);
        if (kind < 5) {
            step.kind = Step::Kind::Width;
            step.width = 500 + below(781);
        } else if (kind == 5) {
            step.kind = Step::Kind::Turn;
        } else if (kind == 6) {
            step.kind = Step::Kind::ClickLog;
        } else if (kind == 7) {
            step.kind = Step::Kind::ClickNotes;
        } else {
            step.kind = Step::Kind::Type;
            step.keys = QString::number(1 + below(9999)) + QLatin1Char("+-*"[below(3)]) +
                        QString::number(1 + below(999)) + QLatin1Char('\n');
            // Half the calculations are typed while the window crosses the compact width.
            if (below(2) == 0)
                for (int k = 0; k < step.keys.size(); ++k)
                    step.widths.push_back(600 + below(161));
        }
        step.pause = pause();
        steps.push_back(step);
    }
    return steps;
}

class HostSequenceTest : public DeviceFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        useDevice(false);
        SettingsManager::setSettingWithBool(SettingsAccessedKey, true);
    }

    void TearDown() override {
        m_host.reset();
        DeviceFixture::TearDown();
    }

    // The program's start in this orientation, its window shown at the device's size.
    void start(ui::InterfaceOrientation orientation) {
        m_host.reset();
        quit();
        turnTo(ui::deviceOrientationForInterface(orientation));
        m_delegate = std::make_unique<CalculatorAppDelegate>(
            std::make_unique<ui::Window>(QRectF(QPointF(0, 0), ui::Window::fullSize(orientation))),
            controller());
        ui::Application::shared().setDelegate(m_delegate.get());
        m_host = ui::WindowHost::showLaunched(m_delegate->window(), QStringLiteral("Calculator"));
        const QSizeF full = ui::Window::fullSize(orientation);
        resize(QSize(int(full.width() * pixelsPerPoint), int(full.height() * pixelsPerPoint)));
        settle();
    }

    // One beat of the display, a sixtieth of a second after the last.
    void frame() {
        m_clock.advance(RunLoop::frameInterval);
        m_host->tick();
        QCoreApplication::processEvents();
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(m_host.get(), &request);
    }

    void wait(double seconds) {
        QCoreApplication::processEvents();
        for (double waited = 0; waited < seconds; waited += RunLoop::frameInterval)
            frame();
    }

    // Frames until the animations have ended and nothing has changed for 0.3 s
    // (the reports and hops after an animation come well within that).
    void settle() {
        QCoreApplication::processEvents();
        double quiet = 0;
        for (int i = 0; i < 600 && quiet < 0.3; ++i) {
            const bool busy = ui::Animator::shared().hasRunningAnimations() ||
                              m_delegate->window().isDisplayRequested();
            quiet = busy ? 0 : quiet + RunLoop::frameInterval;
            frame();
        }
    }

    void resize(QSize size) {
        m_host->resize(size);
        QCoreApplication::processEvents();
    }

    // A width in points at the window's height.
    void resizeToWidth(int points) {
        const double factor = m_host->factor();
        resize(QSize(int(std::lround(points * factor)), m_host->height()));
    }

    void key(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(m_host.get(), &event);
    }

    void mouse(QEvent::Type type, QPointF pixels) {
        QMouseEvent event(type, pixels, pixels, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(m_host.get(), &event);
    }

    // A click in the middle of the view as it is placed now.
    void click(const ui::View& view) {
        const QPointF point = view.convertPointToView(view.bounds().center(), nullptr);
        const QPointF pixels = m_host->screenArea().topLeft() + point * m_host->factor();
        mouse(QEvent::MouseButtonPress, pixels);
        frame();
        mouse(QEvent::MouseButtonRelease, pixels);
    }

    void run(const Step& step) {
        switch (step.kind) {
        case Step::Kind::Width:
            resizeToWidth(step.width);
            break;
        case Step::Kind::Turn:
            key(Qt::Key_R, Qt::ControlModifier, QStringLiteral("\x12"));
            break;
        case Step::Kind::ClickLog:
            click(*outlets().vLogTab);
            break;
        case Step::Kind::ClickNotes:
            click(*outlets().vNotesTab);
            break;
        case Step::Kind::Type:
            for (int k = 0; k < step.keys.size(); ++k) {
                const QChar c = step.keys.at(k);
                if (c == QLatin1Char('\n'))
                    key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                else
                    key(c.unicode(), Qt::NoModifier, QString(c));
                if (std::size_t(k) < step.widths.size())
                    resizeToWidth(step.widths[std::size_t(k)]);
                frame();
            }
            break;
        }
        wait(step.pause);
    }

    // Every view the user can see, back to front, with its place in the window, and the
    // text of every label. A screen that covers the whole window (the compact screen) hides
    // what lies behind it.
    [[nodiscard]] std::vector<std::string> shown() const {
        const ui::Window& window = m_delegate->window();
        std::vector<std::string> lines;
        for (const ui::View* layer : window.subviews()) {
            if (coversWindow(*layer, window.bounds()))
                lines.clear();
            collect(*layer, window.bounds(), lines);
        }
        return lines;
    }

    [[nodiscard]] static bool coversWindow(const ui::View& layer, const QRectF& window) {
        return !layer.isHidden() && layer.alpha() >= 1 && layer.backgroundColor().alpha() == 255 &&
               layer.convertRectToView(layer.bounds(), nullptr).contains(window);
    }

    static void collect(const ui::View& view, const QRectF& window,
                        std::vector<std::string>& lines) {
        const ui::LayerState state = view.presentationState();
        if (view.isHidden() || state.alpha < 0.01)
            return;
        const QRectF f = view.convertRectToView(view.bounds(), nullptr);
        if (f.intersects(window)) {
            std::ostringstream line;
            line << typeid(view).name() << " (" << std::lround(f.x() * 2) / 2.0 << ','
                 << std::lround(f.y() * 2) / 2.0 << ' ' << std::lround(f.width() * 2) / 2.0
                 << 'x' << std::lround(f.height() * 2) / 2.0 << ')';
            if (const auto* label = dynamic_cast<const ui::Label*>(&view))
                line << " \"" << label->text().toStdString() << '"';
            lines.push_back(line.str());
        }
        for (const ui::View* sub : view.subviews())
            collect(*sub, window, lines);
    }

    static std::string differences(const std::vector<std::string>& after,
                                   const std::vector<std::string>& fresh) {
        std::string text;
        const std::size_t n = std::max(after.size(), fresh.size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::string a = i < after.size() ? after[i] : "(none)";
            const std::string f = i < fresh.size() ? fresh[i] : "(none)";
            if (a != f)
                text += "\n  after the sequence: " + a + "\n  fresh at that size: " + f;
        }
        return text;
    }

    [[nodiscard]] static bool isOpen(const ViewTab& tab) {
        return tab.contentView()->center().x() >= tab.viewMaxX() - 0.5;
    }

    // The open panels, the one in front last: true for the notes, false for the log.
    [[nodiscard]] std::vector<bool> openPanelsBackToFront() const {
        std::vector<ViewTab*> open;
        for (ViewTab* tab : {outlets().vNotesTab, outlets().vLogTab})
            if (isOpen(*tab))
                open.push_back(tab);
        const auto depth = [](const ViewTab* tab) {
            const auto& order = tab->contentView()->superview()->subviews();
            return std::find(order.begin(), order.end(), tab->contentView()) - order.begin();
        };
        std::sort(open.begin(), open.end(),
                  [&depth](const ViewTab* a, const ViewTab* b) { return depth(a) < depth(b); });
        std::vector<bool> notes;
        for (const ViewTab* tab : open)
            notes.push_back(tab == outlets().vNotesTab);
        return notes;
    }

    // What the sequence leaves, then what a fresh start at its final state shows.
    [[nodiscard]] std::pair<std::vector<std::string>, std::vector<std::string>>
    runAndStartAfresh(const std::vector<Step>& steps) {
        start(ui::InterfaceOrientation::LandscapeLeft);
        for (const Step& step : steps)
            run(step);
        settle();
        std::vector<std::string> after = shown();
        m_afterPicture = m_host->renderFrame();
        const QSize size = m_host->size();
        const ui::InterfaceOrientation orientation =
            ui::Application::shared().statusBarOrientation();

        const std::vector<bool> open = openPanelsBackToFront();
        start(orientation);
        if (m_host->size() != size) {
            resize(size);
            settle();
        }
        // A start in portrait closes the panels; the user opens them again.
        for (const bool notes : open) {
            ViewTab& tab = notes ? *outlets().vNotesTab : *outlets().vLogTab;
            if (!isOpen(tab)) {
                click(tab);
                settle();
            }
        }
        EXPECT_EQ(ui::Application::shared().statusBarOrientation(), orientation);
        return {std::move(after), shown()};
    }

    void expectFreshStartAfter(const std::vector<Step>& steps, const QString& name) {
        const auto [after, fresh] = runAndStartAfresh(steps);
        if (after != fresh)
            keepPictures(name);
        std::string sequence;
        for (const Step& step : steps)
            sequence += "\n  " + describe(step);
        EXPECT_TRUE(after == fresh) << name.toStdString() << ":" << sequence
                                    << differences(after, fresh);
    }

    // Both pictures of a failing sequence are kept in the build folder for a look.
    void keepPictures(const QString& name) {
        const QString base = QStringLiteral(CALC_PICTURE_DIR "/host-sequence-%1-").arg(name);
        m_afterPicture.save(base + QStringLiteral("after.png"));
        m_host->renderFrame().save(base + QStringLiteral("fresh.png"));
    }

    std::unique_ptr<ui::WindowHost> m_host;
    QImage m_afterPicture;
};

TEST_P(HostSequenceTest, EndsAsAFreshStartAtItsFinalState) {
    expectFreshStartAfter(generate(GetParam()), QStringLiteral("seed-%1").arg(GetParam()));
}

// Both panels open, the notes opened last: two turns and a restart keep them in front.
TEST_F(HostSequenceTest, ThePanelOpenedLastStaysInFrontThroughTurnsAndRestarts) {
    start(ui::InterfaceOrientation::LandscapeLeft);
    for (const Step::Kind kind : {Step::Kind::ClickLog, Step::Kind::ClickNotes})
        run({kind, 0, {}, {}, 1.5});
    const std::vector<bool> notesInFront{false, true};
    ASSERT_EQ(openPanelsBackToFront(), notesInFront);

    for (int i = 0; i < 2; ++i)
        run({Step::Kind::Turn, 0, {}, {}, 1.5});
    EXPECT_EQ(openPanelsBackToFront(), notesInFront) << "after two turns";
    start(ui::InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(openPanelsBackToFront(), notesInFront) << "after a restart";
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostSequenceTest,
                         ::testing::Range(firstSeed, firstSeed + sequenceCount));

// A click that comes right after Return, while the editor is still coming up, waits for
// the typed keys: the calculation is evaluated and logged, and the click opens the log.
TEST_F(HostSequenceTest, AClickRightAfterReturnLosesNoKey) {
    for (const double delay : {0.0, 0.05, 0.1, 0.2, 0.3, 0.5}) {
        m_host.reset();
        quit();
        SettingsManager::setSettingWithBool(LogTabLocationKey, false);
        start(ui::InterfaceOrientation::LandscapeLeft);
        for (const QChar c : QStringLiteral("123456.789*3"))
            key(c.unicode(), Qt::NoModifier, QString(c));
        key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        wait(delay);
        click(*outlets().vLogTab);
        settle();
        EXPECT_EQ(outlets().displayLabel->text(), QStringLiteral("370,370.367")) << delay;
        EXPECT_TRUE(isOpen(*outlets().vLogTab)) << delay;
        const std::vector<std::string> lines = shown();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.ends_with("\"= 370,370.367\"");
        })) << "logged, after " << delay << " s";
    }
}

} // namespace
