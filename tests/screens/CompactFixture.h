#pragma once

#include "ScreenFixture.h"

#include <CompactScreenSwitch.h>
#include <CompactViewController.h>
#include <PageControl.h>
#include <ScrollView.h>

// The tablet screen in a window that can be narrowed to show the compact screen.
class CompactFixture : public ScreenFixture {
protected:
    // The window takes this width (points) at the tablet's portrait height, as the
    // window host makes it when the desktop window is dragged narrower or wider.
    void resizeWindow(double width) {
        m_delegate->window().transitionToSize(QSizeF(width, 1024),
                                              ui::InterfaceOrientation::Portrait, 0);
        m_clock.advance(0);
        m_delegate->window().layoutIfNeeded();
    }

    [[nodiscard]] CompactViewController* compact() const {
        return tablet().compactScreen().compactViewController();
    }
    [[nodiscard]] CompactOutlets& compactOutlets() const { return compact()->outlets(); }

    // The compact screen's key with this title, on either page or among the fixed keys.
    [[nodiscard]] ui::Button* compactKey(const QString& title) const {
        return findKey(*compact()->view(), title);
    }

    void pressCompactKeys(const std::vector<QString>& titles) {
        for (const QString& title : titles) {
            ui::Button* button = compactKey(title);
            ASSERT_NE(button, nullptr) << title.toStdString();
            showPageOf(*button);
            tap(*button);
        }
    }

    // Scrolls the keypad to the page that holds the key, as a user would first.
    void showPageOf(ui::View& key) {
        if (key.superview() != compactOutlets().vSciButtons)
            return;
        const double width = compactOutlets().lScrollView->bounds().width();
        const double page = key.frame().x() < width ? 0 : width;
        compactOutlets().lScrollView->setContentOffset(QPointF(page, 0));
    }

    // A press, a quick move and a release through the window, between two points of a
    // view as they lie when the press begins.
    void drag(ui::View& view, const QPointF& from, const QPointF& to) {
        ui::Window& window = m_delegate->window();
        const QPointF start = view.convertPointToView(from, nullptr);
        const QPointF end = view.convertPointToView(to, nullptr);
        window.sendTouch(ui::TouchPhase::Began, start, m_clock.now());
        for (int step = 1; step <= 4; ++step) {
            m_clock.advance(0.02);
            window.sendTouch(ui::TouchPhase::Moved, start + (end - start) * step / 4.0,
                             m_clock.now());
        }
        window.sendTouch(ui::TouchPhase::Ended, end, m_clock.now());
        m_clock.advance(1); // the scroller settles on its page
    }

    void tapAt(ui::View& view, const QPointF& point) {
        const QPointF inWindow = view.convertPointToView(point, nullptr);
        m_delegate->window().sendTouch(ui::TouchPhase::Began, inWindow, m_clock.now());
        m_clock.advance(0.05);
        m_delegate->window().sendTouch(ui::TouchPhase::Ended, inWindow, m_clock.now());
        m_clock.advance(1);
    }

    [[nodiscard]] static bool showsBackground(const ui::Button* key, const char* name) {
        const std::optional<ui::Image> shown =
            key->backgroundImageForState(ui::ControlState::Normal);
        const std::optional<ui::Image> expected = ui::Image::imageNamed(QString::fromLatin1(name));
        return shown && expected && shown->qimage() == expected->qimage();
    }
};
