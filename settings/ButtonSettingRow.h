#pragma once

#include "SettingRow.h"

// A centred button; a tap reaches the settings observer with the row's key.
class ButtonSettingRow : public SettingRow {
public:
    // With an empty display name: the cell shows the key's catalogue name until one is set.
    explicit ButtonSettingRow(const SettingKey& key);

    [[nodiscard]] static std::shared_ptr<ButtonSettingRow> initWithSetting(const SettingKey& key);

    [[nodiscard]] std::unique_ptr<ui::TableViewCell> tableCell() override;
    void selectRow(SettingsViewController& controller) override;
};
