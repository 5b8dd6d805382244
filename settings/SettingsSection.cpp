/*
 * Answers table queries for one section by index into its shared row list. Each query is
 * bounds-checked, so an index outside the list gives no row, a height of 0 and no cell.
 */
#include "SettingsSection.h"

#include "SettingsTableRow.h"

#include <TableViewCell.h>

SettingsSection::SettingsSection() = default;

SettingsSection::~SettingsSection() = default;

double SettingsSection::headerHeight() const {
    // A header text that is present but empty also hides the header.
    if (!m_headerText || m_headerText->isEmpty())
        return 0.0;
    return m_headerHeight;
}

std::shared_ptr<SettingsTableRow> SettingsSection::settingForRow(int index) const {
    if (index < 0 || index >= rowCount())
        return nullptr;
    return m_settings[static_cast<std::size_t>(index)];
}

double SettingsSection::heightForRow(int index) const {
    const std::shared_ptr<SettingsTableRow> row = settingForRow(index);
    // A null row from a bad index gives a height of 0 rather than a dereference.
    return row ? row->rowHeight() : 0.0;
}

std::unique_ptr<ui::TableViewCell> SettingsSection::cellForRow(int index) const {
    const std::shared_ptr<SettingsTableRow> row = settingForRow(index);
    // Each call asks the row for a new cell, so the cell reflects the store's current value.
    return row ? row->tableCell() : nullptr;
}
