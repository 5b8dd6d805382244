// A first start in a fresh home, in the desktop window the program shows: the window is
// shown at the size it keeps, only in landscape, and keys typed from its first frame all
// reach the editor. A later start opens in the orientation of the last close.
#include "ScreenFixture.h"

#include <AnalyticsHitQueue.h>
#include <AnalyticsService.h>
#include <LaunchOrientation.h>
#include <TutorialViewController.h>
#include <WindowHost.h>
#include <iPhoneViewController.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

namespace {

struct FirstStart {
    const char* name;
    bool phone;
    QSizeF settled; // in points
};

void PrintTo(const FirstStart& start, std::ostream* out) {
    *out << start.name;
}

class FirstStartTest : public ScreenFixture, public ::testing::WithParamInterface<FirstStart> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A new user: landscape only at first, and the tutorial still to come.
        SettingsManager::setSettingWithInt(AllowPortraitKey, 0);
        SettingsManager::setSettingWithInt(tutorialHasBeenShownForVersionKey(), 0);
        ui::Device::current().setProfile(GetParam().phone ? ui::DeviceProfile::phone()
                                                          : ui::DeviceProfile::tablet());
        ui::Device::current().setOrientation(ui::DeviceOrientation::Portrait);
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
        ui::Application::shared().setControllerOrientation(ui::InterfaceOrientation::Portrait);
    }

    void TearDown() override {
        m_host.reset();
        ScreenFixture::TearDown();
        TutorialViewController::forgetAll();
        iPhoneViewController::forgetOneTimeLayout();
        ui::Device::current().setProfile(ui::DeviceProfile::tablet());
        ui::Device::current().setOrientation(ui::DeviceOrientation::Portrait);
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
        ui::Application::shared().setControllerOrientation(ui::InterfaceOrientation::Portrait);
    }

    // As the program starts: the screen of the device in a window of its portrait size.
    void start() {
        std::unique_ptr<CalculatorViewController> controller;
        if (GetParam().phone)
            controller = std::make_unique<iPhoneViewController>();
        else
            controller = std::make_unique<iPadViewController>(std::make_unique<TabletInterface>());
        // The device is held as when the window last closed, if it ever did.
        ui::LaunchOrientation::restore(UserDefaults::standardUserDefaults());
        const QSizeF size = ui::Window::fullSize(ui::Application::shared().statusBarOrientation());
        m_delegate = std::make_unique<CalculatorAppDelegate>(
            std::make_unique<ui::Window>(QRectF(QPointF(0, 0), size)), std::move(controller));
        ui::Application::shared().setDelegate(m_delegate.get());
        m_host = ui::WindowHost::showLaunched(m_delegate->window(), QStringLiteral("Calculator"));
    }

    // One key as the desktop sends it, then 80 ms of typing time.
    void type(int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(m_host.get(), &event);
        turn(0.08);
    }

    void turn(double seconds) {
        QCoreApplication::processEvents();
        m_clock.advance(seconds);
        RunLoop::main().runPending();
    }

    std::unique_ptr<ui::WindowHost> m_host;
};

TEST_P(FirstStartTest, TheWindowIsShownSettledAndNoKeyIsLost) {
    start();
    const QSize shown = m_host->size();
    EXPECT_EQ(m_delegate->window().bounds().size(), GetParam().settled);
    EXPECT_GT(shown.width(), shown.height()) << "shown in landscape, the only turn allowed";

    for (const QChar c : QStringLiteral("sqrt(16)/8"))
        type(c.toUpper().unicode(), QString(c));
    type(Qt::Key_Return, QStringLiteral("\r"));
    for (int i = 0; i < 30; ++i)
        turn(0.1);

    EXPECT_EQ(m_host->size(), shown) << "the window keeps the size it was shown with";
    EXPECT_EQ(m_delegate->window().bounds().size(), GetParam().settled);
    EXPECT_EQ(outlets().displayLabel->text(), QStringLiteral("0.5"));
}

TEST_P(FirstStartTest, OnlyTheLandscapeScreenIsRecorded) {
    start();
    turn(0.1);
    m_delegate->analyticsService()->dispatch();
    QFile hits(AnalyticsHitQueue::hitsFilePath());
    ASSERT_TRUE(hits.open(QIODevice::ReadOnly));
    const QByteArray recorded = hits.readAll();
    EXPECT_TRUE(recorded.contains("CalculatorViewLandscape"));
    EXPECT_FALSE(recorded.contains("CalculatorViewPortrait")) << "never shown in portrait";
}

TEST_P(FirstStartTest, ALaterStartOpensInTheOrientationOfTheLastClose) {
    SettingsManager::setSettingWithInt(AllowPortraitKey, 1);
    const QSizeF portrait = ui::Device::current().profile().portraitSize;
    for (const auto closed : {ui::InterfaceOrientation::Portrait,
                              ui::InterfaceOrientation::LandscapeLeft,
                              ui::InterfaceOrientation::Portrait}) {
        ui::Application::shared().setStatusBarOrientation(closed);
        ui::LaunchOrientation::remember(UserDefaults::standardUserDefaults());
        // A new process begins as the platform does, in portrait.
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
        ui::Application::shared().setControllerOrientation(ui::InterfaceOrientation::Portrait);
        start();
        turn(0.1);
        EXPECT_EQ(ui::Application::shared().statusBarOrientation(), closed);
        EXPECT_EQ(m_delegate->window().bounds().size(),
                  ui::isPortrait(closed) ? portrait : portrait.transposed());
        m_host.reset();
        quit();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstStartTest,
                         ::testing::Values(FirstStart{"tablet", false, {1024, 768}},
                                           FirstStart{"phone", true, {568, 320}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
