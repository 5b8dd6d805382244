#pragma once

#include "RecordingUrlOpener.h"

#include <Application.h>
#include <Bundle.h>
#include <Button.h>
#include <CalculatorAppDelegate.h>
#include <CalculatorViewController.h>
#include <Label.h>
#include <LocaleSeparatorCache.h>
#include <ManualClock.h>
#include <Paths.h>
#include <SettingKeys.h>
#include <SettingsManager.h>
#include <TabletInterface.h>
#include <UserDefaults.h>
#include <Window.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Runs the calculator offscreen over a temporary Library folder with a manual clock;
// links go to a recording opener and key clicks are off.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        qputenv(Paths::kHomeOverrideVariable, m_home.path().toUtf8());
        UserDefaults::resetStandardUserDefaults();
        ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCES_DIR));
        cacheSeparatorsForLocale(QLocale::c());
        UrlOpener::setCurrent(&m_opener);
        SettingsManager::setSettingWithBool(KeyboardClicksKey, false);
    }

    void TearDown() override {
        quit();
        UrlOpener::setCurrent(nullptr);
        SettingsManager::setSettingObserver(nullptr);
        UserDefaults::resetStandardUserDefaults();
        cacheSeparatorsForLocale(QLocale::c());
        qunsetenv(Paths::kHomeOverrideVariable);
    }

    // A new app object over the same Library folder and settings file.
    void launch() {
        quit();
        m_delegate = std::make_unique<CalculatorAppDelegate>(
            std::make_unique<ui::Window>(QRectF(0, 0, 768, 1024)),
            std::make_unique<CalculatorViewController>(std::make_unique<TabletInterface>()));
        ui::Application::shared().setDelegate(m_delegate.get());
        ui::Application::shared().finishLaunching();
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
    [[nodiscard]] CalculatorOutlets& outlets() const { return screen().outlets(); }

    // A tap in the middle of a view, through the window, as the mouse would make it.
    void tap(ui::View& view) {
        const QPointF point = view.convertPointToView(view.bounds().center(), nullptr);
        m_delegate->window().sendTouch(ui::TouchPhase::Began, point, m_clock.now());
        m_clock.advance(0.05);
        m_delegate->window().sendTouch(ui::TouchPhase::Ended, point, m_clock.now());
        m_clock.advance(0);
    }

    // The visible key of the shown keypad with this title.
    [[nodiscard]] ui::Button* key(const QString& title) const {
        for (ui::View* view : outlets().vSciCalculator->subviews())
            if (auto* button = dynamic_cast<ui::Button*>(view);
                button && button->currentTitle() == title)
                return button;
        return nullptr;
    }

    void pressKeys(const std::vector<QString>& titles) {
        for (const QString& title : titles) {
            ui::Button* button = key(title);
            ASSERT_NE(button, nullptr) << title.toStdString();
            tap(*button);
        }
    }

    [[nodiscard]] QString display() const { return outlets().displayLabel->text(); }
    [[nodiscard]] QString equation() const { return outlets().equationLabel->text(); }

    ManualClock m_clock;
    RecordingUrlOpener m_opener;
    std::unique_ptr<CalculatorAppDelegate> m_delegate;

private:
    QTemporaryDir m_home;
};
