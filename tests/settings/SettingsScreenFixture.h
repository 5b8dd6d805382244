// The settings popover in a tablet window over empty stores with registered defaults, on
// the manual clock; taps go through the window as the mouse sends them.
#pragma once

#include "ScreenFixture.h"
#include "SettingsStoreFixture.h"

#include <Button.h>
#include <NavigationBar.h>
#include <NavigationController.h>
#include <PopoverController.h>
#include <PopoverSettingsViewController.h>
#include <SettingsViewController.h>
#include <TableView.h>
#include <TableViewCell.h>

#include <memory>

class SettingsScreenFixture : public ScreenFixture {
protected:
    void SetUp() override {
        SettingsManager::setDefaults();
        m_root->view()->setBackgroundColor(QColor(98, 59, 41));
    }

    void TearDown() override {
        m_popover.reset();
        m_settings.reset();
        m_window.setRootViewController(nullptr);
    }

    void openPopover() {
        m_settings = std::make_unique<PopoverSettingsViewController>();
        m_popover = std::make_unique<ui::PopoverController>(m_settings.get());
        m_popover->setPopoverContentSize(QSizeF(420, 675), false);
        m_popover->presentPopoverFromRectInView(QRectF(700, 10, 40, 40), m_root->view(),
                                                ui::PopoverArrowDirection::Up, false);
        settle();
        SettingsManager::setSettingObserver(&m_observer);
    }

    // Runs animations to their end and lays the views out, as a painted frame would.
    void settle() {
        m_clock.advance(1.0);
        m_window.layoutIfNeeded();
    }

    [[nodiscard]] ui::NavigationController& navigation() const {
        return *m_settings->navigationController();
    }
    [[nodiscard]] SettingsViewController& shown() const {
        return dynamic_cast<SettingsViewController&>(*navigation().topViewController());
    }
    [[nodiscard]] std::size_t depth() const { return navigation().viewControllers().size(); }

    void tapAt(const QPointF& point) {
        tap(point);
        settle();
    }

    // Scrolls the row into sight and taps its middle, or its right end (the accessory).
    void tapRow(int section, int row, bool accessory = false) {
        ui::TableView& table = *shown().tableView();
        table.scrollToRowAtIndexPath({section, row}, ui::TableScrollPosition::None, false);
        m_window.layoutIfNeeded();
        const QRectF rect = table.rectForRowAtIndexPath({section, row});
        const QPointF point =
            accessory ? QPointF(rect.right() - 40, rect.center().y()) : rect.center();
        tapAt(table.convertPointToView(point, nullptr));
    }

    void goBack() {
        ui::Button* back = navigation().navigationBar()->buttons().front();
        tapAt(back->convertPointToView(back->bounds().center(), nullptr));
    }

    [[nodiscard]] ui::TableViewCell* visibleCell(int section, int row) const {
        ui::TableView& table = *shown().tableView();
        table.scrollToRowAtIndexPath({section, row}, ui::TableScrollPosition::None, false);
        return table.cellForRowAtIndexPath({section, row});
    }

    std::unique_ptr<PopoverSettingsViewController> m_settings;
    std::unique_ptr<ui::PopoverController> m_popover;
    RecordingObserver m_observer;

private:
};
