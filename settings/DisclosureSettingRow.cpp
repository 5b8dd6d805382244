/*
 * Renders a value-style disclosure cell showing the setting's current value, greyed when disabled.
 * A tap either pushes a screen of the row's sections or reports a button press. pressAsButton is
 * shared with subclasses that navigate elsewhere.
 */
#include "DisclosureSettingRow.h"

#include "SettingsManager.h"
#include "SettingsViewController.h"

#include <Button.h>
#include <Label.h>
#include <TableViewCell.h>

std::shared_ptr<DisclosureSettingRow> DisclosureSettingRow::initWithSetting(const SettingKey& key) {
    return std::make_shared<DisclosureSettingRow>(key);
}

std::unique_ptr<ui::TableViewCell> DisclosureSettingRow::tableCell() {
    auto cell = std::make_unique<ui::TableViewCell>(ui::TableViewCellStyle::Value1, QString());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    // The value is filled in before the title; the order does not matter since they go to
    // different labels.
    showValue(*cell);
    cell->textLabel()->setText(displayName());
    if (m_isDisabled) {
        cell->setBackgroundColor(lightGrayColor());
        cell->textLabel()->setTextColor(grayColor());
        cell->detailTextLabel()->setTextColor(grayColor());
    }
    return cell;
}

void DisclosureSettingRow::showValue(ui::TableViewCell& cell) const {
    // An explicit detail text is set first. A string value then overwrites it, while a colour
    // value keeps it and adds a swatch.
    if (m_detailText)
        cell.detailTextLabel()->setText(*m_detailText);
    if (hasColorValue()) {
        // The swatch replaces the disclosure arrow, since a cell shows one accessory.
        cell.setAccessoryType(ui::TableViewCellAccessoryType::None);
        auto swatch = std::make_unique<ui::Button>(QRectF(0, 0, swatchSize, swatchSize));
        // The swatch itself takes no touches.
        swatch->setUserInteractionEnabled(false);
        swatch->setBackgroundColor(colorOf(currentRgbColorValue()));
        cell.setAccessoryView(std::move(swatch));
    } else if (hasStringValue()) {
        cell.detailTextLabel()->setText(currentStringValue());
    }
}

void DisclosureSettingRow::selectRow(SettingsViewController& controller) {
    if (m_treatAsButton) {
        pressAsButton();
        return;
    }
    // The sections are handed over as they are; an empty list still pushes a screen.
    controller.pushScreenWithSections(m_sections);
}

void DisclosureSettingRow::pressAsButton() const {
    // A disabled row passes null rather than its key.
    SettingsManager::buttonPressedWithValue(m_isDisabled ? nullptr : &setting());
}
