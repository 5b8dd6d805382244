// Keys typed faster than the expression editor comes on screen: each is applied in
// order once the editor is up, so fast typing logs what slow typing logs.
#include "ScreenFixture.h"

#include <HostKeyboard.h>
#include <iPhoneViewController.h>

namespace {

using Logged = std::vector<std::pair<QString, QString>>;

template <typename Screen> class Recording : public Screen {
public:
    using Screen::Screen;
    void logExpressionWithResult(const QString& expression, const QString& result) override {
        logged.emplace_back(expression, result);
        Screen::logExpressionWithResult(expression, result);
    }
    Logged logged;
};

enum class Speed { Slow, Fast };

struct TypingRow {
    const char* name;
    bool phone;
    QString keys;
    Logged logged;
};

void PrintTo(const TypingRow& row, std::ostream* out) {
    *out << row.name;
}

class FastTypingTest : public ScreenFixture,
                       public ::testing::WithParamInterface<std::tuple<TypingRow, Speed>> {
protected:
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
    for (const QChar c : row.keys) {
        keyboard.press(c);
        if (speed == Speed::Slow)
            m_clock.advance(1.0);
    }
    m_clock.advance(1.0);
    m_clock.advance(1.0);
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

INSTANTIATE_TEST_SUITE_P(Rows, FastTypingTest,
                         ::testing::Combine(::testing::ValuesIn(rows),
                                            ::testing::Values(Speed::Slow, Speed::Fast)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Speed::Slow ? "Slow" : "Fast");
                         });

} // namespace
