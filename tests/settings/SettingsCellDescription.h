// What a person sees in a settings cell, as text a table of expectations can hold.
#pragma once

#include <Button.h>
#include <Label.h>
#include <SettingRow.h>
#include <Switch.h>
#include <TableViewCell.h>

#include <ostream>
#include <string>

// Reduces a cell to plain strings, so that tests compare whole cells with == and print them
// readably when a comparison fails.
struct SettingsCellDescription {
    std::string label;
    std::string detail;
    // "switch on", "switch off", "swatch r,g,b", "label", "checkmark", "disclosure" or "none".
    std::string accessory;
    bool enabled = true;

    friend bool operator==(const SettingsCellDescription&,
                           const SettingsCellDescription&) = default;
    // Prints, for example, "Thousands Separator" "" switch on enabled.
    friend std::ostream& operator<<(std::ostream& out, const SettingsCellDescription& cell) {
        return out << '"' << cell.label << "\" \"" << cell.detail << "\" " << cell.accessory
                   << (cell.enabled ? " enabled" : " disabled");
    }

    static SettingsCellDescription of(const ui::TableViewCell& cell) {
        SettingsCellDescription shown;
        shown.label = cell.textLabel()->text().toStdString();
        // The detail stays empty when the cell has no detail label.
        if (cell.detailTextLabel())
            shown.detail = cell.detailTextLabel()->text().toStdString();
        shown.accessory = accessoryOf(cell);
        // A label used as accessory replaces the detail text, so such a cell reads like one with a
        // detail label.
        if (const auto* label = dynamic_cast<const ui::Label*>(cell.accessoryView()))
            shown.detail = label->text().toStdString();
        // Enabled is judged only by background colour: a light grey row counts as disabled.
        shown.enabled = cell.backgroundColor() != SettingRow::lightGrayColor();
        return shown;
    }

private:
    // The accessory view is tested first, as switch, then button, then label. Only when it is none
    // of these does the accessory type decide.
    static std::string accessoryOf(const ui::TableViewCell& cell) {
        const ui::View* view = cell.accessoryView();
        if (const auto* toggle = dynamic_cast<const ui::Switch*>(view))
            return toggle->isOn() ? "switch on" : "switch off";
        // A button is reported as a colour swatch by its background's red, green and blue.
        if (dynamic_cast<const ui::Button*>(view)) {
            const QColor c = view->backgroundColor();
            return "swatch " + std::to_string(c.red()) + "," + std::to_string(c.green()) + "," +
                   std::to_string(c.blue());
        }
        if (dynamic_cast<const ui::Label*>(view))
            return "label";
        switch (cell.accessoryType()) {
        case ui::TableViewCellAccessoryType::Checkmark:
            return "checkmark";
        case ui::TableViewCellAccessoryType::DisclosureIndicator:
            return "disclosure";
        case ui::TableViewCellAccessoryType::None:
            break;
        }
        // None, and any type not matched above, gives "none".
        return "none";
    }
};
