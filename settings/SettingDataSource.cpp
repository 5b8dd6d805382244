/*
 * Adapts a list of settings sections to the table's data-source and delegate callbacks. Each
 * callback resolves its section through section(), which yields null for an out-of-range index. It
 * then forwards to that section, with a neutral fallback of zero, nullopt, null or 0.0. A
 * selection looks up the row object and calls its selectRow with the owning controller.
 */
#include "SettingDataSource.h"

#include "SettingsTableRow.h"

#include <TableViewCell.h>

SettingDataSource::SettingDataSource(SettingsSectionList sections,
                                     SettingsViewController& controller)
    : m_sections(std::move(sections)), m_viewController(&controller) {}

std::unique_ptr<SettingDataSource>
SettingDataSource::initWithSectionsAndController(SettingsSectionList sections,
                                                 SettingsViewController& controller) {
    return std::make_unique<SettingDataSource>(std::move(sections), controller);
}

SettingsSection* SettingDataSource::section(int index) const {
    // The signed comparison rejects negative indices before the conversion to size_t.
    if (index < 0 || index >= static_cast<int>(m_sections.size()))
        return nullptr;
    return m_sections[static_cast<std::size_t>(index)].get();
}

int SettingDataSource::numberOfSectionsInTableView(ui::TableView& /*tableView*/) {
    return static_cast<int>(m_sections.size());
}

int SettingDataSource::tableViewNumberOfRowsInSection(ui::TableView& /*tableView*/, int index) {
    const SettingsSection* shown = section(index);
    // An unknown section reports zero rows, so the table asks nothing further about it.
    return shown ? shown->rowCount() : 0;
}

std::optional<QString>
SettingDataSource::tableViewTitleForHeaderInSection(ui::TableView& /*tableView*/, int index) {
    const SettingsSection* shown = section(index);
    return shown ? shown->headerText() : std::nullopt;
}

std::optional<QString>
SettingDataSource::tableViewTitleForFooterInSection(ui::TableView& /*tableView*/, int index) {
    const SettingsSection* shown = section(index);
    return shown ? shown->footerText() : std::nullopt;
}

std::unique_ptr<ui::TableViewCell>
SettingDataSource::tableViewCellForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                  const ui::IndexPath& indexPath) {
    const SettingsSection* shown = section(indexPath.section);
    // An unknown section yields a null cell; checking the row index is left to the section.
    return shown ? shown->cellForRow(indexPath.row) : nullptr;
}

std::optional<double>
SettingDataSource::tableViewHeightForHeaderInSection(ui::TableView& /*tableView*/, int index) {
    const SettingsSection* shown = section(index);
    // An unknown section gets an explicit height of 0 rather than an unset value.
    return shown ? shown->headerHeight() : 0.0;
}

std::optional<double>
SettingDataSource::tableViewHeightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                    const ui::IndexPath& indexPath) {
    const SettingsSection* shown = section(indexPath.section);
    // Row heights follow the same rule: 0 for an unknown section.
    return shown ? shown->heightForRow(indexPath.row) : 0.0;
}

void SettingDataSource::tableViewDidSelectRowAtIndexPath(ui::TableView& /*tableView*/,
                                                         const ui::IndexPath& indexPath) {
    // A missing section, or a section that returns no row for the index, makes the tap do nothing.
    const SettingsSection* shown = section(indexPath.section);
    // Held while it acts: a row may replace the screen that shows it.
    if (const std::shared_ptr<SettingsTableRow> row =
            shown ? shown->settingForRow(indexPath.row) : nullptr)
        row->selectRow(*m_viewController);
}
