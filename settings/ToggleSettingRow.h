#pragma once

#include "SettingRow.h"

#include <memory>

namespace ui {
class Switch;
}

// A switch for a BOOL setting. Only the switch changes the value; a tap on the row does
// nothing.
class ToggleSettingRow : public SettingRow, public std::enable_shared_from_this<ToggleSettingRow> {
public:
    using SettingRow::SettingRow;

    [[nodiscard]] static std::shared_ptr<ToggleSettingRow> initWithSetting(const SettingKey& key);

    [[nodiscard]] std::unique_ptr<ui::TableViewCell> tableCell() override;
    void selectRow(SettingsViewController& controller) override;
    // Writes the switch's state.
    void switchClicked(const ui::Switch& sender);
};
