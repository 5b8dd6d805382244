#pragma once

#include "SettingsSection.h"

#include <TableViewController.h>

#include <memory>

class SelectableSettingRow;
class SettingDataSource;
class SettingKey;
namespace ui {
class ColorPickerViewController;
}

// One settings screen: a grouped table of sections served by its data source. The first
// screen builds the whole tree (and the four colour pickers); every sub-screen is made
// with the sections of the row that opens it. Each time the screen is shown it reloads,
// so it always shows the store as it is.
class SettingsViewController : public ui::TableViewController {
public:
    explicit SettingsViewController(SettingsSectionList sections);
    ~SettingsViewController() override;

    [[nodiscard]] static std::unique_ptr<SettingsViewController>
    initWithSections(SettingsSectionList sections);
    // The first screen, with the tree of settingsArray.
    [[nodiscard]] static std::unique_ptr<SettingsViewController> initWithDefaultSections();

    // The top-level sections, in display order; makes the four colour pickers.
    [[nodiscard]] SettingsSectionList settingsArray();
    // "(Paid Version)", localised.
    [[nodiscard]] static QString paidVersionLabel();

    [[nodiscard]] SettingDataSource* dataSource() const { return m_dataSource.get(); }
    [[nodiscard]] ui::ColorPickerViewController* leatherPicker() const;
    [[nodiscard]] ui::ColorPickerViewController* pocketPicker() const;
    [[nodiscard]] ui::ColorPickerViewController* stitchPicker() const;
    [[nodiscard]] ui::ColorPickerViewController* ribbonPicker() const;

    // Pushes a new screen of these sections onto this screen's navigation stack, animated.
    void pushScreenWithSections(const SettingsSectionList& sections);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    // A request to drop the view is ignored: the screen keeps it for its whole life.
    void setView(std::unique_ptr<ui::View> view) override;

private:
    void useSections(SettingsSectionList sections);
    [[nodiscard]] std::shared_ptr<SettingsSection>
    makeSection(std::optional<QString> header,
                std::vector<std::shared_ptr<SettingsTableRow>> rows) const;
    [[nodiscard]] std::shared_ptr<SettingsSection> firstSection(const SettingsSectionList& leather,
                                                                const SettingsSectionList& texture);
    [[nodiscard]] std::shared_ptr<SettingsSection> paidEditionSection() const;
    [[nodiscard]] std::shared_ptr<SettingsSection> buttonSection() const;
    [[nodiscard]] SettingsSectionList leatherSections(const std::shared_ptr<SettingsSection>& paid);
    [[nodiscard]] SettingsSectionList textureSections(const std::shared_ptr<SettingsSection>& paid);
    [[nodiscard]] SettingsSectionList customSections(const std::shared_ptr<SettingsSection>& paid);
    [[nodiscard]] std::vector<std::shared_ptr<SettingsTableRow>>
    valueRows(const SettingKey& key, const std::vector<int>& values, int firstDisabled,
              int lastDisabled) const;
    [[nodiscard]] std::shared_ptr<ui::ColorPickerViewController>
    makePicker(const SettingKey& key) const;

    std::unique_ptr<SettingDataSource> m_dataSource;
    std::shared_ptr<ui::ColorPickerViewController> m_leatherPicker;
    std::shared_ptr<ui::ColorPickerViewController> m_pocketPicker;
    std::shared_ptr<ui::ColorPickerViewController> m_stitchPicker;
    std::shared_ptr<ui::ColorPickerViewController> m_ribbonPicker;
};
