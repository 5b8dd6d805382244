#pragma once

#include <Application.h>
#include <Device.h>
#include <ManualClock.h>
#include <ViewController.h>
#include <ViewTab.h>
#include <ViewTabObserver.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Hears a tab's end reports as "min" and "max", with the panel each one named.
class RecordingTabObserver : public ViewTabObserver {
public:
    void viewMovedToMinX(ui::View* view) override { m_reports.push_back({"min", view}); }
    void viewMovedToMaxX(ui::View* view) override { m_reports.push_back({"max", view}); }

    struct Report {
        std::string end;
        ui::View* view;
    };
    std::vector<Report> m_reports;
};

// A landscape tablet window on the manual clock with one side panel (276 x 600, top at
// y 20, closed) and its tab (36 x 110) on the panel's right edge; the mouse drags the
// tab through the window.
class TabFixture : public ::testing::Test {
protected:
    TabFixture() {
        ui::Device::current().setProfile(ui::DeviceProfile::tablet());
        auto root = std::make_unique<ui::ViewController>();
        ui::View* view = root->view();
        m_window.setRootViewController(std::move(root));
        m_window.makeKeyAndVisible();
        m_panel = view->addSubview(std::make_unique<ui::View>(QRectF(0, 0, 276, 600)));
        m_panel->setCenter(QPointF(-92, 320));
        m_tab = view->addSubview(std::make_unique<ViewTab>(QRectF(0, 0, 36, 110)));
        m_tab->setCenter(QPointF(60, 220));
        m_tab->setContentView(m_panel);
        m_tab->addViewTabObserver(&m_observer);
    }

    void touch(ui::TouchPhase phase, double x) {
        m_window.sendTouch(phase, QPointF(x, m_tab->center().y()), m_clock.now());
    }

    // Runs the move started by a release to its end.
    void settle() { m_clock.advance(2.0); }

    ManualClock m_clock;
    ui::Window m_window{QRectF(0, 0, 1024, 768)};
    ui::View* m_panel = nullptr;
    ViewTab* m_tab = nullptr;
    RecordingTabObserver m_observer;
};
