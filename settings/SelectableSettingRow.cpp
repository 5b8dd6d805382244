/*
 * Builds the row for one value of an int setting. Its cell shows a checkmark while the stored int
 * equals the row's value, or a right-aligned detail label in the checkmark's place. A tap stores
 * the value, or for a disabled-button row reports a null press. The whole table then reloads so
 * the checkmark moves.
 */
#include "SelectableSettingRow.h"

#include "SettingsManager.h"
#include "SettingsViewController.h"

#include <Label.h>
#include <TableView.h>
#include <TableViewCell.h>

SelectableSettingRow::SelectableSettingRow(const SettingKey& key, std::int32_t value)
    : SettingRow(key, SettingsManager::getStringForKeyAndValue(key, value)),
      m_selectableValue(value) {}

// The selectable value keeps its default of 0, so this row is checked while the setting stores 0.
SelectableSettingRow::SelectableSettingRow(const SettingKey& key) : SettingRow(key) {}

std::shared_ptr<SelectableSettingRow>
SelectableSettingRow::initWithSettingAndValue(const SettingKey& key, std::int32_t value) {
    return std::make_shared<SelectableSettingRow>(key, value);
}

std::shared_ptr<SelectableSettingRow> SelectableSettingRow::initWithSetting(const SettingKey& key) {
    return std::make_shared<SelectableSettingRow>(key);
}

std::unique_ptr<ui::TableViewCell> SelectableSettingRow::tableCell() {
    auto cell = std::make_unique<ui::TableViewCell>(ui::TableViewCellStyle::Default, QString());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
    // The grey background and dark text mark the paid-edition row while keeping it tappable.
    if (m_treatAsDisabledButton) {
        cell->setBackgroundColor(lightGrayColor());
        cell->textLabel()->setTextColor(darkGrayColor());
    }
    // With detail text, the accessory is the label and no checkmark appears, whatever the stored
    // value.
    if (m_detailText) {
        cell->setAccessoryView(detailLabel());
    } else {
        const bool current = SettingsManager::getIntForSetting(setting()) == m_selectableValue;
        cell->setAccessoryType(current ? ui::TableViewCellAccessoryType::Checkmark
                                       : ui::TableViewCellAccessoryType::None);
    }
    cell->textLabel()->setText(displayName());
    return cell;
}

std::unique_ptr<ui::View> SelectableSettingRow::detailLabel() const {
    // The label is 150 by 40 points, and its font shrinks to fit the width.
    auto label = std::make_unique<ui::Label>(QRectF(0, 0, detailWidth, detailHeight));
    label->setText(m_detailText.value_or(QString()));
    label->setTextAlignment(ui::TextAlignment::Right);
    label->setAdjustsFontSizeToFitWidth(true);
    // The label is transparent and non-opaque so the cell background, grey on disabled rows, shows
    // through.
    label->setBackgroundColor(Qt::transparent);
    label->setOpaque(false);
    label->setClipsToBounds(false);
    if (m_treatAsDisabledButton)
        label->setTextColor(darkGrayColor());
    return label;
}

void SelectableSettingRow::selectRow(SettingsViewController& controller) {
    // The disabled row reports a press with no key and never writes the setting.
    if (m_treatAsDisabledButton)
        SettingsManager::buttonPressedWithValue(nullptr);
    else
        SettingsManager::setSettingWithInt(setting(), m_selectableValue);
    // Reloading rebuilds every cell, clearing the old value's checkmark and drawing the new one.
    controller.tableView()->reloadData();
}
