/*
 * Builds a centred cell for a button row. A tap passes the row's key to the settings manager and
 * then reloads the whole table.
 */
#include "ButtonSettingRow.h"

#include "SettingsManager.h"
#include "SettingsViewController.h"

#include <Label.h>
#include <TableView.h>
#include <TableViewCell.h>

ButtonSettingRow::ButtonSettingRow(const SettingKey& key) : SettingRow(key, QString()) {}

std::shared_ptr<ButtonSettingRow> ButtonSettingRow::initWithSetting(const SettingKey& key) {
    return std::make_shared<ButtonSettingRow>(key);
}

std::unique_ptr<ui::TableViewCell> ButtonSettingRow::tableCell() {
    auto cell = std::make_unique<ui::TableViewCell>(ui::TableViewCellStyle::Default, QString());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
    // When no display name is set, the title falls back to the key's catalogue string, or to an
    // empty title when the catalogue has none.
    const QString name = displayName().isEmpty()
                             ? SettingsManager::getSettingString(setting()).value_or(QString())
                             : displayName();
    cell->textLabel()->setText(name);
    cell->textLabel()->setTextAlignment(ui::TextAlignment::Center);
    return cell;
}

void ButtonSettingRow::selectRow(SettingsViewController& controller) {
    SettingsManager::buttonPressedWithValue(&setting());
    // Reloading rebuilds every cell from the store, so values the press changed are shown.
    controller.tableView()->reloadData();
}
