#pragma once

#include "RecordingUrlOpener.h"

#include <AdBannerView.h>
#include <Application.h>
#include <Bundle.h>
#include <Button.h>
#include <CalcDisplayLabel.h>
#include <CalculatorAppDelegate.h>
#include <CalculatorViewController.h>
#include <DetachedThread.h>
#include <Device.h>
#include <Image.h>
#include <Label.h>
#include <LocaleSeparatorCache.h>
#include <ManualClock.h>
#include <Paths.h>
#include <RunLoop.h>
#include <SettingKeys.h>
#include <SettingsManager.h>
#include <TabletInterface.h>
#include <UserDefaults.h>
#include <Window.h>
#include <iPadViewController.h>

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Key and organiser images for the tests, each a small picture of its own colour, so a
// test can tell which one a view shows without the generated resources.
inline const QString& testResourceDirectory() {
    static QTemporaryDir directory;
    static const bool written = [] {
        const char* names[] = {"bClear",
                               "bAllClear",
                               "bLC",
                               "bLAC",
                               "bShift",
                               "bUnShift",
                               "bComma",
                               "bLComma",
                               "bDot",
                               "bLDot",
                               "bSin",
                               "bASin",
                               "bShift-Split",
                               "bUnShift-Split",
                               "bToggleTrig-iphone",
                               "bUnToggleTrig-iphone",
                               "bShift-iphone",
                               "bUnShift-iphone",
                               "bLEmptyBlueGlowing-iphone"};
        const char* faces[] = {"White", "Grey", "Blue", "Orange", "Red", "Green"};
        // The organiser's images and backgrounds; the recoloured ones also at double density.
        QStringList files = {"leather-stitch-shadow.png", "background-default-wood.jpg",
                             "background-reclaimed-elm.jpg", "background-cracked-stone.jpg"};
        for (const char* raw :
             {"leather-raw", "leather-pocket-raw", "leather-stitch-raw", "settings-ribbon-raw"})
            files << QStringLiteral("%1.png").arg(QLatin1String(raw))
                  << QStringLiteral("%1@2x.png").arg(QLatin1String(raw));
        for (const char* name : names)
            files << QStringLiteral("%1.png").arg(QLatin1String(name));
        for (const char* face : faces)
            for (const char* form :
                 {"bEmpty%1.png", "bLEmpty%1.png", "bEmpty%1-iphone.png", "bLEmpty%1-iphone.png"})
                files << QString::fromLatin1(form).arg(QLatin1String(face));
        for (const QString& file : files) {
            const int scale = file.contains(QStringLiteral("@2x")) ? 2 : 1;
            QImage image(8 * scale, 6 * scale, QImage::Format_ARGB32);
            image.fill(QColor::fromRgb(qHash(file) | 0xff000000u));
            image.save(directory.filePath(file));
        }
        return true;
    }();
    (void)written;
    static const QString path = directory.path();
    return path;
}

// Runs the calculator offscreen with a manual clock (over the temporary home and fresh
// process state of the test's ProcessStateScope); links go to a recording opener and
// key clicks are off.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Bundle::main().setResourceDirectory(testResourceDirectory());
        cacheSeparatorsForLocale(QLocale::c());
        UrlOpener::setCurrent(&m_opener);
        SettingsManager::setSettingWithBool(KeyboardClicksKey, false);
        // A returning user: every orientation is allowed from the start.
        SettingsManager::setSettingWithInt(AllowPortraitKey, 1);
        // The keypad tests press the scientific keys, which the tablet shows in either
        // orientation then.
        SettingsManager::setSettingWithInt(PortraitModeKey, 1);
        // The first launch of a version shows the tutorial over everything; only its own
        // tests want it.
        SettingsManager::setSettingWithInt(tutorialHasBeenShownForVersionKey(), 1);
        // Ads load only when a test asks: a banner must not come up under a key.
        AdBannerView::setMode(AdBannerView::Mode::Manual);
    }

    void TearDown() override {
        quit();
        // Work the app left on other threads (the notes' replay) ends within the test,
        // not while the program is shutting down.
        EXPECT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
        RunLoop::main().runPending();
    }

    // A new app object over the same Library folder and settings file; with the tablet
    // screen unless another controller is given.
    void launch(std::unique_ptr<CalculatorViewController> controller = nullptr) {
        quit();
        if (!controller)
            controller = std::make_unique<iPadViewController>(std::make_unique<TabletInterface>());
        m_delegate = std::make_unique<CalculatorAppDelegate>(
            std::make_unique<ui::Window>(QRectF(QPointF(0, 0), m_windowSize)),
            std::move(controller));
        ui::Application::shared().setDelegate(m_delegate.get());
        ui::Application::shared().finishLaunching();
        // Laid out as the window host does before it first draws.
        m_delegate->window().layoutIfNeeded();
        m_clock.advance(0);
    }

    // The app stops as it would on closing: it resigns active and its state is stored.
    void quit() {
        if (!m_delegate)
            return;
        ui::Application::shared().resignActive();
        ui::Application::shared().setDelegate(nullptr);
        m_delegate.reset();
        UserDefaults::resetStandardUserDefaults();
    }

    [[nodiscard]] CalculatorViewController& screen() const { return m_delegate->viewController(); }
    // The tablet screen the fixture launches unless told otherwise.
    [[nodiscard]] iPadViewController& tablet() const {
        return dynamic_cast<iPadViewController&>(screen());
    }
    [[nodiscard]] CalculatorOutlets& outlets() const { return screen().outlets(); }

    // A tap in the middle of a view, through the window, as the mouse would make it.
    void tap(ui::View& view) { tapAt(view.convertPointToView(view.bounds().center(), nullptr)); }
    // A tap at a point of the window.
    void tapAt(const QPointF& point) {
        m_delegate->window().sendTouch(ui::TouchPhase::Began, point, m_clock.now());
        m_clock.advance(0.05);
        m_delegate->window().sendTouch(ui::TouchPhase::Ended, point, m_clock.now());
        m_clock.advance(0);
    }

    // The visible key of the shown keypad with this title.
    [[nodiscard]] ui::Button* key(const QString& title) const {
        return visibleKey(*outlets().vSciCalculator, title);
    }

    // The visible key of the keypad with this title.
    [[nodiscard]] static ui::Button* visibleKey(const ui::View& keypad, const QString& title) {
        for (ui::View* view : keypad.subviews())
            if (auto* button = dynamic_cast<ui::Button*>(view);
                button && !button->isHidden() && button->currentTitle() == title)
                return button;
        return nullptr;
    }

    // The key with this title among the view's descendants, shown or not.
    static ui::Button* findKey(ui::View& view, const QString& title) {
        for (ui::View* sub : view.subviews()) {
            if (auto* button = dynamic_cast<ui::Button*>(sub);
                button && button->currentTitle() == title)
                return button;
            if (ui::Button* found = findKey(*sub, title))
                return found;
        }
        return nullptr;
    }

    void pressKeys(const std::vector<QString>& titles) {
        for (const QString& title : titles) {
            ui::Button* button = key(title);
            ASSERT_NE(button, nullptr) << title.toStdString();
            tap(*button);
        }
    }

    // The key shows the named image (and the image exists).
    [[nodiscard]] static bool showsImage(const ui::Button* key, const char* name) {
        const std::optional<ui::Image> shown = key->imageForState(ui::ControlState::Normal);
        const std::optional<ui::Image> expected = ui::Image::imageNamed(QString::fromLatin1(name));
        return shown && expected && shown->qimage() == expected->qimage();
    }

    [[nodiscard]] QString display() const { return outlets().displayLabel->text(); }
    [[nodiscard]] QString equation() const { return outlets().equationLabel->text(); }

    // The window the app starts in: the tablet's portrait size unless a test says.
    QSizeF m_windowSize{768, 1024};
    ManualClock m_clock;
    RecordingUrlOpener m_opener;
    std::unique_ptr<CalculatorAppDelegate> m_delegate;
};

// The screen in landscape; the orientation is put back afterwards.
class LandscapeScreenFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        m_before = ui::Application::shared().controllerOrientation();
        orient(ui::InterfaceOrientation::LandscapeLeft);
    }

    void TearDown() override {
        ScreenFixture::TearDown();
        orient(m_before);
    }

    static void orient(ui::InterfaceOrientation orientation) {
        ui::Application::shared().setStatusBarOrientation(orientation);
        ui::Application::shared().setControllerOrientation(orientation);
    }

private:
    ui::InterfaceOrientation m_before = ui::InterfaceOrientation::Portrait;
};
