#pragma once

#include "SettingRow.h"
#include "SettingsSection.h"

#include <optional>

// A row that shows the setting's current value (its name, or a swatch for a colour) and
// opens a sub-screen of its sections, or acts as a button.
class DisclosureSettingRow : public SettingRow {
public:
    using SettingRow::SettingRow;

    [[nodiscard]] static std::shared_ptr<DisclosureSettingRow>
    initWithSetting(const SettingKey& key);

    [[nodiscard]] bool treatAsButton() const { return m_treatAsButton; }
    void setTreatAsButton(bool button) { m_treatAsButton = button; }
    [[nodiscard]] bool isDisabled() const { return m_isDisabled; }
    void setIsDisabled(bool disabled) { m_isDisabled = disabled; }
    [[nodiscard]] const SettingsSectionList& sections() const { return m_sections; }
    void setSections(SettingsSectionList sections) { m_sections = std::move(sections); }
    [[nodiscard]] const std::optional<QString>& detailText() const { return m_detailText; }
    void setDetailText(std::optional<QString> text) { m_detailText = std::move(text); }

    [[nodiscard]] std::unique_ptr<ui::TableViewCell> tableCell() override;
    void selectRow(SettingsViewController& controller) override;

    static constexpr double swatchSize = 30.0;

protected:
    // The press of a row that acts as a button: nothing for a row of the paid edition.
    void pressAsButton() const;

private:
    void showValue(ui::TableViewCell& cell) const;

    bool m_treatAsButton = false;
    bool m_isDisabled = false;
    SettingsSectionList m_sections;
    std::optional<QString> m_detailText;
};
