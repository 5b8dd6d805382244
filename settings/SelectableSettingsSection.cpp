/*
 * Implements a section that behaves as a table row. A tap stores the row's value, then pushes a
 * screen of its sub-sections. Its cell shows a checkmark for the current value and a disclosure
 * arrow otherwise.
 */
#include "SelectableSettingsSection.h"

#include "SettingRow.h"
#include "SettingsManager.h"
#include "SettingsViewController.h"

#include <Label.h>
#include <TableViewCell.h>

SelectableSettingsSection::SelectableSettingsSection(const SettingKey& key, std::int32_t value)
    : m_selectableValue(value), m_setting(&key),
      m_displayName(SettingsManager::getStringForKeyAndValue(key, value)),
      m_rowHeight(SettingRow::defaultRowHeight) {}

std::shared_ptr<SelectableSettingsSection>
SelectableSettingsSection::initWithSettingAndValue(const SettingKey& key, std::int32_t value) {
    return std::make_shared<SelectableSettingsSection>(key, value);
}

std::unique_ptr<ui::TableViewCell> SelectableSettingsSection::tableCell() {
    auto cell = std::make_unique<ui::TableViewCell>(ui::TableViewCellStyle::Default, QString());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
    const bool current = SettingsManager::getIntForSetting(*m_setting) == m_selectableValue;
    // On the current value the checkmark replaces the arrow, though a tap still opens the
    // sub-screen.
    cell->setAccessoryType(current ? ui::TableViewCellAccessoryType::Checkmark
                                   : ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(m_displayName);
    return cell;
}

void SelectableSettingsSection::selectRow(SettingsViewController& controller) {
    SettingsManager::setSettingWithInt(*m_setting, m_selectableValue);
    controller.pushScreenWithSections(m_sections);
}
