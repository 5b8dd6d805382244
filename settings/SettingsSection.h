/*
 * Declares a settings-screen section: an ordered list of shared rows, with an optional header and
 * footer text and a header height. Sections are held by shared_ptr in SettingsSectionList and
 * cannot be copied. Index-based queries forward to the row at that position.
 */
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ui {
// Only pointers to these types are used here, so forward declarations are enough.
class TableViewCell;
}
class SettingsTableRow;

// A titled group of rows on a settings screen.
class SettingsSection {
public:
    using RowList = std::vector<std::shared_ptr<SettingsTableRow>>;

    // Used only while the section has a non-empty header text.
    static constexpr double defaultHeaderHeight = 55.0;

    SettingsSection();
    virtual ~SettingsSection();
    // Copying is deleted; sections are shared through shared_ptr instead.
    SettingsSection(const SettingsSection&) = delete;
    SettingsSection& operator=(const SettingsSection&) = delete;

    [[nodiscard]] const RowList& settings() const { return m_settings; }
    // Takes the list by value and moves it in, so the caller can pass a temporary without a copy.
    void setSettings(RowList settings) { m_settings = std::move(settings); }
    [[nodiscard]] const std::optional<QString>& headerText() const { return m_headerText; }
    void setHeaderText(std::optional<QString> text) { m_headerText = std::move(text); }
    // 0 without a header text (none or empty), else the stored height.
    [[nodiscard]] double headerHeight() const;
    void setHeaderHeight(double height) { m_headerHeight = height; }
    [[nodiscard]] const std::optional<QString>& footerText() const { return m_footerText; }
    void setFooterText(std::optional<QString> text) { m_footerText = std::move(text); }

    [[nodiscard]] int rowCount() const { return static_cast<int>(m_settings.size()); }
    // None, 0 and no cell for an index outside the list.
    [[nodiscard]] std::shared_ptr<SettingsTableRow> settingForRow(int index) const;
    [[nodiscard]] double heightForRow(int index) const;
    [[nodiscard]] std::unique_ptr<ui::TableViewCell> cellForRow(int index) const;

private:
    // Rows are shared pointers, so one row object may stand in several sections at once.
    RowList m_settings;
    std::optional<QString> m_headerText;
    double m_headerHeight = defaultHeaderHeight;
    std::optional<QString> m_footerText;
};

using SettingsSectionList = std::vector<std::shared_ptr<SettingsSection>>;
