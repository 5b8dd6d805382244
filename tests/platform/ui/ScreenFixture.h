// A tablet window on the manual clock, shown and key, with a plain root controller;
// taps and drags go through the window as the mouse would send them.
#pragma once

#include "Application.h"
#include "Device.h"
#include "ViewController.h"
#include "Window.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        auto root = std::make_unique<ui::ViewController>();
        m_root = root.get();
        m_root->view()->setBackgroundColor(Qt::white);
        m_window.setRootViewController(std::move(root));
        m_window.makeKeyAndVisible();
    }

    void tap(const QPointF& point) {
        m_window.sendTouch(ui::TouchPhase::Began, point, m_clock.now());
        m_window.sendTouch(ui::TouchPhase::Ended, point, m_clock.now());
    }

    void drag(const QPointF& from, const QPointF& to) {
        m_window.sendTouch(ui::TouchPhase::Began, from, m_clock.now());
        m_window.sendTouch(ui::TouchPhase::Moved, (from + to) / 2, m_clock.now());
        m_window.sendTouch(ui::TouchPhase::Moved, to, m_clock.now());
        m_window.sendTouch(ui::TouchPhase::Ended, to, m_clock.now());
    }

    // Keeps a picture for a person to look at when CALC_SNAPSHOT_DIR names a folder.
    static void keepSnapshot(const QImage& image, const QString& name) {
        const QString dir = qEnvironmentVariable("CALC_SNAPSHOT_DIR");
        if (!dir.isEmpty())
            image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    ManualClock m_clock;
    ui::Window m_window{QRectF(0, 0, 768, 1024)};
    ui::ViewController* m_root = nullptr;
};
