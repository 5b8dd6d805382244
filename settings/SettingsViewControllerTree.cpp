// The tree of sections and rows the settings screens show.
#include "SettingsViewController.h"

#include "ButtonSettingRow.h"
#include "CustomViewDisclosureSettingRow.h"
#include "SelectableSettingRow.h"
#include "SelectableSettingsSection.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SystemVersion.h"
#include "ToggleSettingRow.h"

#include <ColorPickerViewController.h>
#include <Localization.h>

namespace {

// Decodes the literal as UTF-8 and looks it up in the localisation tables.
QString localized(const char* text) {
    return Localization::localizedString(QString::fromUtf8(text));
}

} // namespace

SettingsSectionList SettingsViewController::settingsArray() {
    // One object stands in all four screens that offer the paid edition.
    const std::shared_ptr<SettingsSection> paid = paidEditionSection();
    // Display order is the main section, the paid-edition section, then the buttons. The same paid
    // object also ends the leather, texture and custom sub-screens.
    return {firstSection(leatherSections(paid), textureSections(paid)), paid, buttonSection()};
}

std::shared_ptr<SettingsSection>
SettingsViewController::makeSection(std::optional<QString> header,
                                    std::vector<std::shared_ptr<SettingsTableRow>> rows) const {
    auto section = std::make_shared<SettingsSection>();
    section->setHeaderText(std::move(header));
    section->setSettings(std::move(rows));
    return section;
}

std::shared_ptr<SettingsSection>
SettingsViewController::firstSection(const SettingsSectionList& leather,
                                     const SettingsSectionList& texture) {
    // Each mode row opens a sub-screen with one section of two choices, values 0 and 1. Passing -1
    // for both bounds leaves both choices selectable.
    const auto modeRow = [this](const SettingKey& key, const char* header) {
        auto row = DisclosureSettingRow::initWithSetting(key);
        row->setSections({makeSection(localized(header), valueRows(key, {0, 1}, -1, -1))});
        return row;
    };
    // The leather and texture rows open the sub-screen lists built before this call.
    auto leatherRow = DisclosureSettingRow::initWithSetting(LeatherColorKey);
    leatherRow->setSections(leather);
    auto textureRow = DisclosureSettingRow::initWithSetting(BackgroundTextureKey);
    textureRow->setSections(texture);
    std::vector<std::shared_ptr<SettingsTableRow>> rows{
        ToggleSettingRow::initWithSetting(AddSeparatorKey),
        ToggleSettingRow::initWithSetting(KeyboardClicksKey),
        ToggleSettingRow::initWithSetting(ShowLeatherStitchingKey),
        modeRow(PortraitModeKey, "Portrait Calculator"),
        modeRow(LandscapeModeKey, "Landscape Calculator"),
        leatherRow,
        textureRow,
    };
    // The widget row is added only when the version number is at least 8.0. The default "9.0"
    // gives 9.0, so the row is shown; "7.1" would leave it out. It appears as a disabled button
    // with the paid label.
    if (SystemVersion::number() >= 8.0F) {
        auto widget = SelectableSettingRow::initWithSetting(CustomizeWidgetKey);
        widget->setTreatAsDisabledButton(true);
        widget->setDetailText(paidVersionLabel());
        rows.push_back(widget);
    }
    return makeSection(std::nullopt, std::move(rows));
}

std::shared_ptr<SettingsSection> SettingsViewController::paidEditionSection() const {
    auto removeAds = ButtonSettingRow::initWithSetting(RemoveAdsKey);
    removeAds->setDisplayName(localized("Download the paid version"));
    return makeSection(std::nullopt, {removeAds});
}

std::shared_ptr<SettingsSection> SettingsViewController::buttonSection() const {
    auto section = makeSection(std::nullopt, {ButtonSettingRow::initWithSetting(ShowHelpKey),
                                              ButtonSettingRow::initWithSetting(TellAFriendKey),
                                              ButtonSettingRow::initWithSetting(LatestAppsKey),
                                              ButtonSettingRow::initWithSetting(RateThisAppKey)});
    section->setFooterText(localized("Calculator for the Linux desktop.\n"
                                     "Your settings are kept on this computer."));
    return section;
}

SettingsSectionList
SettingsViewController::leatherSections(const std::shared_ptr<SettingsSection>& paid) {
    // Default Color, Mocha and Light Brown are free; White to Green belong to the paid edition.
    std::vector<std::shared_ptr<SettingsTableRow>> rows =
        valueRows(LeatherColorKey, {0, 6, 1, 5, 7, 2, 3, 9, 8, 4, 10}, 3, 10);
    // A row that selects leather value 11 and also carries the sub-screen of custom colours.
    auto custom = SelectableSettingsSection::initWithSettingAndValue(LeatherColorKey, 11);
    custom->setSections(customSections(paid));
    rows.push_back(custom);
    return {makeSection(localized("LeatherColorKey"), std::move(rows)), paid};
}

SettingsSectionList
SettingsViewController::textureSections(const std::shared_ptr<SettingsSection>& paid) {
    // Positions 2 to 5 (values 1, 2, 3, 4) are paid; values 0 and 5 stay free.
    return {makeSection(localized("BackgroundTextureKey"),
                        valueRows(BackgroundTextureKey, {0, 5, 1, 2, 3, 4}, 2, 5)),
            paid};
}

SettingsSectionList
SettingsViewController::customSections(const std::shared_ptr<SettingsSection>& paid) {
    // The pickers are made here, so each call of settingsArray replaces all four held by the
    // controller. The rows built below share ownership, so the pickers stay alive as long as the
    // rows do.
    m_leatherPicker = makePicker(CustomLeatherColorKey);
    m_pocketPicker = makePicker(CustomPocketColorKey);
    m_stitchPicker = makePicker(CustomStitchingColorKey);
    m_ribbonPicker = makePicker(CustomRibbonColorKey);
    // Pairs each key with its picker so the loop makes the rows in the order leather, pocket,
    // stitching, ribbon.
    const std::pair<const SettingKey*, std::shared_ptr<ui::ColorPickerViewController>> pickers[] = {
        {&CustomLeatherColorKey, m_leatherPicker},
        {&CustomPocketColorKey, m_pocketPicker},
        {&CustomStitchingColorKey, m_stitchPicker},
        {&CustomRibbonColorKey, m_ribbonPicker},
    };
    std::vector<std::shared_ptr<SettingsTableRow>> rows;
    for (const auto& [key, picker] : pickers) {
        auto row = CustomViewDisclosureSettingRow::initWithSettingAndViewController(*key, picker);
        // Each custom-colour row is disabled, acts as a button and shows the paid label.
        row->setIsDisabled(true);
        row->setTreatAsButton(true);
        row->setDetailText(paidVersionLabel());
        rows.push_back(row);
    }
    return {makeSection(localized("Custom"), std::move(rows)), paid};
}

std::vector<std::shared_ptr<SettingsTableRow>>
SettingsViewController::valueRows(const SettingKey& key, const std::vector<int>& values,
                                  int firstDisabled, int lastDisabled) const {
    std::vector<std::shared_ptr<SettingsTableRow>> rows;
    // The position is an int so it compares directly with the signed bounds.
    for (int position = 0; position < static_cast<int>(values.size()); ++position) {
        auto row = SelectableSettingRow::initWithSettingAndValue(
            key, values[static_cast<std::size_t>(position)]);
        // The bounds are inclusive, and a negative firstDisabled turns marking off. With (3, 10),
        // position 3 is marked and position 2 is not.
        if (position >= firstDisabled && position <= lastDisabled && firstDisabled >= 0) {
            row->setTreatAsDisabledButton(true);
            row->setDetailText(paidVersionLabel());
        }
        rows.push_back(row);
    }
    return rows;
}

std::shared_ptr<ui::ColorPickerViewController>
SettingsViewController::makePicker(const SettingKey& key) const {
    // Each picker starts at the colour currently stored for its key.
    return std::make_shared<ui::ColorPickerViewController>(
        SettingRow::colorOf(SettingsManager::getRgbColorForSetting(key)));
}
