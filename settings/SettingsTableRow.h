#pragma once

#include <memory>

namespace ui {
class TableViewCell;
}
class SettingsViewController;

// What every entry of a section's row list answers: its height, a new cell made from the
// store's current value, and what a tap on it does. Rows and sections are shared: one
// object may stand in several lists.
class SettingsTableRow {
public:
    virtual ~SettingsTableRow() = default;

    [[nodiscard]] virtual double rowHeight() const = 0;
    // A new cell each time; the table owns it.
    [[nodiscard]] virtual std::unique_ptr<ui::TableViewCell> tableCell() = 0;
    // `controller` shows the row: its table reloads and its navigation stack takes pushes.
    virtual void selectRow(SettingsViewController& controller) = 0;

protected:
    SettingsTableRow() = default;
    SettingsTableRow(const SettingsTableRow&) = default;
    SettingsTableRow& operator=(const SettingsTableRow&) = default;
};
