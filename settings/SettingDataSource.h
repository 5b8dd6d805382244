/*
 * Declares the one object that both supplies a settings table's content and receives its taps. It
 * keeps the section list by value and a non-owning back pointer to the controller that owns it.
 * Every callback goes through the private bounds-checked lookup, so indices the table sends
 * outside the list get neutral answers instead of faults.
 */
#pragma once

#include "SettingsSection.h"

#include <TableViewDataSource.h>
#include <TableViewDelegate.h>

// Forward-declared because only a reference and a pointer to it are held.
class SettingsViewController;

// Serves one settings screen's table from its sections: counts, texts, heights and cells,
// and hands a tapped row to the row itself.
class SettingDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // `controller` is not owned; it owns this data source.
    SettingDataSource(SettingsSectionList sections, SettingsViewController& controller);

    // The factory hands out sole ownership, for the controller to keep.
    [[nodiscard]] static std::unique_ptr<SettingDataSource>
    initWithSectionsAndController(SettingsSectionList sections, SettingsViewController& controller);

    // The list given at construction; no member here replaces it.
    [[nodiscard]] const SettingsSectionList& sections() const { return m_sections; }
    // Dereferences the back pointer, which is valid only while the owning controller lives.
    [[nodiscard]] SettingsViewController& viewController() const { return *m_viewController; }

    // The count matches the list size, and each index below it maps to one section.
    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& tableView) override;
    [[nodiscard]] int tableViewNumberOfRowsInSection(ui::TableView& tableView,
                                                     int section) override;
    [[nodiscard]] std::optional<QString> tableViewTitleForHeaderInSection(ui::TableView& tableView,
                                                                          int section) override;
    [[nodiscard]] std::optional<QString> tableViewTitleForFooterInSection(ui::TableView& tableView,
                                                                          int section) override;
    [[nodiscard]] std::unique_ptr<ui::TableViewCell>
    tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                   const ui::IndexPath& indexPath) override;
    // The height callbacks always return a value, 0 for an unknown section.
    [[nodiscard]] std::optional<double> tableViewHeightForHeaderInSection(ui::TableView& tableView,
                                                                          int section) override;
    [[nodiscard]] std::optional<double>
    tableViewHeightForRowAtIndexPath(ui::TableView& tableView,
                                     const ui::IndexPath& indexPath) override;
    // Passes the tapped row its owning controller, which the row may use to push a screen or
    // reload the table.
    void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                          const ui::IndexPath& indexPath) override;

private:
    // None for an index outside the list.
    [[nodiscard]] SettingsSection* section(int index) const;

    SettingsSectionList m_sections;
    // Never null, since it is taken from a reference.
    SettingsViewController* m_viewController;
};
