// Keys typed faster than the expression editor comes on screen: each is applied in
// order once the editor is up, so fast typing logs what slow typing logs, also when the
// window is resized or turned while the editor is still coming.
#include "ScreenFixture.h"

#include <HostKeyboard.h>
#include <iPhoneViewController.h>

#include <cmath>

namespace {

using Logged = std::vector<std::pair<QString, QString>>;

// Wraps a screen controller so that every expression and result it logs is also kept here, in
// order, before the call goes on to the screen's own logging.
template <typename Screen> class Recording : public Screen {
public:
    using Screen::Screen;
    void logExpressionWithResult(const QString& expression, const QString& result) override {
        logged.emplace_back(expression, result);
        Screen::logExpressionWithResult(expression, result);
    }
    // Read through a pointer or reference taken before the screen is moved into launch; that stays
    // valid because moving a unique_ptr moves the pointer, not the object it owns.
    Logged logged;
};

enum class Speed { Slow, Fast };

// keys are pressed one character at a time, where '\n' ends a calculation; logged is the exact
// list of expression and result pairs expected, in order.
struct TypingRow {
    const char* name;
    bool phone;
    QString keys;
    Logged logged;
};

// Lets gtest print a row by its name alone rather than by its fields.
void PrintTo(const TypingRow& row, std::ostream* out) {
    *out << row.name;
}

class FastTypingTest : public ScreenFixture,
                       public ::testing::WithParamInterface<std::tuple<TypingRow, Speed>> {
protected:
    // The phone row switches the shared device profile, so it is put back to tablet after every
    // test.
    void TearDown() override {
        ScreenFixture::TearDown();
        ui::Device::current().setProfile(ui::DeviceProfile::tablet());
    }
};

TEST_P(FastTypingTest, EveryCalculationIsLoggedAsWhenTypedSlowly) {
    const auto& [row, speed] = GetParam();
    Logged* logged = nullptr;
    if (row.phone) {
        ui::Device::current().setProfile(ui::DeviceProfile::phone());
        // The phone row also needs a window of the phone's portrait size in points before its
        // screen is launched.
        m_windowSize = QSizeF(320, 568);
        auto screen = std::make_unique<Recording<iPhoneViewController>>();
        logged = &screen->logged;
        launch(std::move(screen));
    } else {
        auto screen =
            std::make_unique<Recording<iPadViewController>>(std::make_unique<TabletInterface>());
        logged = &screen->logged;
        launch(std::move(screen));
    }
    m_clock.advance(1.0); // the keypad has slid in and the listener has the focus
    ui::Application::shared().becomeActive();
    HostKeyboard keyboard(m_delegate->window());
    // At Fast speed no time passes between keys, so all of them arrive before the editor is on
    // screen; at Slow speed each key gets a second of its own.
    for (const QChar c : row.keys) {
        keyboard.press(c);
        if (speed == Speed::Slow)
            m_clock.advance(1.0);
    }
    m_clock.advance(1.0);
    m_clock.advance(1.0);
    // Both speeds of a row expect the same list, so fast typing must log what slow typing logs.
    EXPECT_EQ(*logged, row.logged);
}

const TypingRow rows[] = {
    {"TwoCalculations",
     false,
     QStringLiteral("5*6\n100/8\n"),
     {{QStringLiteral("5 × 6"), QStringLiteral("30")},
      {QStringLiteral("100 ÷ 8"), QStringLiteral("12.5")}}},
    {"AnOperatorContinuesTheResult",
     false,
     QStringLiteral("2+3\n*4\n"),
     {{QStringLiteral("2 + 3"), QStringLiteral("5")},
      {QStringLiteral("5 × 4"), QStringLiteral("20")}}},
    {"EscapeCancelsBeforeTheNextCalculation",
     false,
     QStringLiteral("7+1\x1b"
                    "3+3\n"),
     {{QStringLiteral("3 + 3"), QStringLiteral("6")}}},
    {"PhoneTwoCalculations",
     true,
     QStringLiteral("5*6\n100/8\n"),
     {{QStringLiteral("5 × 6"), QStringLiteral("30")},
      {QStringLiteral("100 ÷ 8"), QStringLiteral("12.5")}}},
};

// Every row runs at both speeds, named by row then speed, for example TwoCalculationsFast.
INSTANTIATE_TEST_SUITE_P(Rows, FastTypingTest,
                         ::testing::Combine(::testing::ValuesIn(rows),
                                            ::testing::Values(Speed::Slow, Speed::Fast)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Speed::Slow ? "Slow" : "Fast");
                         });

// A window change just after a calculation was typed at 10 ms a key.
enum class Change { Narrow, Widen, Turn };

std::string changeName(Change change) {
    switch (change) {
    case Change::Narrow:
        return "Narrow";
    case Change::Widen:
        return "Widen";
    case Change::Turn:
        return "Turn";
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

class ChangeWhileTypingTest : public ScreenFixture,
                              public ::testing::WithParamInterface<std::tuple<Change, int>> {
protected:
    void TearDown() override {
        ScreenFixture::TearDown();
        // A turned device is turned back for the next test.
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
        ui::Application::shared().setControllerOrientation(ui::InterfaceOrientation::Portrait);
        ui::Device::current().setOrientation(ui::DeviceOrientation::Portrait);
    }
};

// The four keys of "6*7\n" are typed 10 ms apart, then after delayMs (0, 50 or 100) the window
// changes while the editor may still be coming.
TEST_P(ChangeWhileTypingTest, KeysTypedJustBeforeAreNeitherLostNorAppliedTwice) {
    const auto& [change, delayMs] = GetParam();
    auto screen =
        std::make_unique<Recording<iPadViewController>>(std::make_unique<TabletInterface>());
    const Logged& logged = screen->logged;
    launch(std::move(screen));
    m_clock.advance(1.0);
    ui::Application::shared().becomeActive();
    HostKeyboard keyboard(m_delegate->window());
    // The keyboard's size is in pixels, so widths in points are scaled by this height.
    const int height = keyboard.size().height();
    // Pixels for a width in points at the window's height.
    const auto pixels = [height](double points) {
        // With a height of 768 pixels, 500 points becomes lround(500 * 768 / 1024) = 375 pixels.
        return static_cast<int>(std::lround(points * height / 1024.0));
    };
    if (change == Change::Widen) {
        // Widen first narrows the window to 500 points and lets it settle, so the later change can
        // widen it to 768.
        keyboard.resize(QSize(pixels(500), height));
        m_clock.advance(1.0);
    }
    for (const QChar c : QStringLiteral("6*7\n")) {
        keyboard.press(c);
        m_clock.advance(0.01);
    }
    // Converts the delay to seconds; for example, 50 ms becomes 0.05.
    m_clock.advance(delayMs / 1000.0);
    switch (change) {
    case Change::Narrow:
        keyboard.resize(QSize(pixels(500), height));
        break;
    case Change::Widen:
        keyboard.resize(QSize(pixels(768), height));
        break;
    case Change::Turn:
        // Control-R turns the device; TearDown turns it back to portrait for the next test.
        keyboard.press(Qt::Key_R, Qt::ControlModifier);
        break;
    }
    m_clock.advance(1.0);
    m_clock.advance(1.0);
    // Exactly one pair is expected: a lost key would change or drop it, and a key applied twice
    // would add or alter one.
    EXPECT_EQ(logged, (Logged{{QStringLiteral("6 × 7"), QStringLiteral("42")}}));
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeWhileTypingTest,
                         ::testing::Combine(::testing::Values(Change::Narrow, Change::Widen,
                                                              Change::Turn),
                                            ::testing::Values(0, 50, 100)),
                         [](const auto& info) {
                             // Yields names such as TurnAfter50ms or NarrowAfter0ms.
                             return changeName(std::get<0>(info.param)) + "After" +
                                    std::to_string(std::get<1>(info.param)) + "ms";
                         });

} // namespace
