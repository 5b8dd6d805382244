#pragma once

#include "SettingRow.h"

#include <optional>

namespace ui {
class View;
}

// One value of an enumerated setting, checked while it is the current one; or, for the
// paid edition, a disabled row that acts as a button.
class SelectableSettingRow : public SettingRow {
public:
    // Named by the value's name.
    SelectableSettingRow(const SettingKey& key, std::int32_t value);
    // Named by the key's display name, for the value 0.
    explicit SelectableSettingRow(const SettingKey& key);

    [[nodiscard]] static std::shared_ptr<SelectableSettingRow>
    initWithSettingAndValue(const SettingKey& key, std::int32_t value);
    [[nodiscard]] static std::shared_ptr<SelectableSettingRow>
    initWithSetting(const SettingKey& key);

    [[nodiscard]] bool treatAsDisabledButton() const { return m_treatAsDisabledButton; }
    void setTreatAsDisabledButton(bool disabled) { m_treatAsDisabledButton = disabled; }
    [[nodiscard]] std::int32_t selectableValue() const { return m_selectableValue; }
    [[nodiscard]] const std::optional<QString>& detailText() const { return m_detailText; }
    void setDetailText(std::optional<QString> text) { m_detailText = std::move(text); }

    [[nodiscard]] std::unique_ptr<ui::TableViewCell> tableCell() override;
    void selectRow(SettingsViewController& controller) override;

    static constexpr double detailWidth = 150.0;
    static constexpr double detailHeight = 40.0;

private:
    [[nodiscard]] std::unique_ptr<ui::View> detailLabel() const;

    bool m_treatAsDisabledButton = false;
    std::int32_t m_selectableValue = 0;
    std::optional<QString> m_detailText;
};
