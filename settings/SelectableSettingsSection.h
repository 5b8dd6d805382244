#pragma once

#include "SettingsSection.h"
#include "SettingsTableRow.h"

#include <cstdint>

class SettingKey;

// A row (not a section of its own) that selects one value of a setting and opens a
// sub-screen of its sections; checked while its value is the current one.
class SelectableSettingsSection : public SettingsSection, public SettingsTableRow {
public:
    SelectableSettingsSection(const SettingKey& key, std::int32_t value);

    [[nodiscard]] static std::shared_ptr<SelectableSettingsSection>
    initWithSettingAndValue(const SettingKey& key, std::int32_t value);

    [[nodiscard]] std::int32_t selectableValue() const { return m_selectableValue; }
    [[nodiscard]] const SettingKey& setting() const { return *m_setting; }
    [[nodiscard]] const QString& displayName() const { return m_displayName; }
    [[nodiscard]] const SettingsSectionList& sections() const { return m_sections; }
    void setSections(SettingsSectionList sections) { m_sections = std::move(sections); }
    [[nodiscard]] double rowHeight() const override { return m_rowHeight; }

    [[nodiscard]] std::unique_ptr<ui::TableViewCell> tableCell() override;
    // Writes the value first, so it is checked when the user comes back.
    void selectRow(SettingsViewController& controller) override;

private:
    std::int32_t m_selectableValue;
    const SettingKey* m_setting;
    QString m_displayName;
    SettingsSectionList m_sections;
    double m_rowHeight;
};
