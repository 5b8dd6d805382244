/*
 * Makes the table cell for a boolean setting: a plain, unselectable cell whose accessory is a
 * switch. The switch starts from the stored value, and each change goes through switchClicked to
 * SettingsManager. The switch's handler reaches the row only through a weak pointer.
 */
#include "ToggleSettingRow.h"

#include "SettingsManager.h"

#include <Label.h>
#include <Switch.h>
#include <TableViewCell.h>

std::shared_ptr<ToggleSettingRow> ToggleSettingRow::initWithSetting(const SettingKey& key) {
    return std::make_shared<ToggleSettingRow>(key);
}

std::unique_ptr<ui::TableViewCell> ToggleSettingRow::tableCell() {
    auto cell = std::make_unique<ui::TableViewCell>(ui::TableViewCellStyle::Default, QString());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
    auto toggle = std::make_unique<ui::Switch>();
    // The switch is on only when the stored integer is exactly 1; any other value shows it off.
    toggle->setOn(currentIntValue() == 1, false);
    // The cell may outlive the tree it was made from; then the switch writes nothing.
    const std::weak_ptr<ToggleSettingRow> row = weak_from_this();
    toggle->addTarget(
        this,
        [row](ui::Control& sender) {
            if (const std::shared_ptr<ToggleSettingRow> alive = row.lock())
                alive->switchClicked(static_cast<const ui::Switch&>(sender));
        },
        ui::ControlEvent::ValueChanged);
    cell->setAccessoryView(std::move(toggle));
    cell->textLabel()->setText(displayName());
    return cell;
}

void ToggleSettingRow::selectRow(SettingsViewController& /*controller*/) {}

void ToggleSettingRow::switchClicked(const ui::Switch& sender) {
    SettingsManager::setSettingWithBool(setting(), sender.isOn());
}
