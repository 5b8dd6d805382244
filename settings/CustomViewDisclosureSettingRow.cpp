/*
 * Makes a disclosure row that pushes a colour picker onto the enclosing navigation stack, unless
 * the row acts as a button. The picker held by the row only supplies the starting colour and is
 * never shown itself.
 */
#include "CustomViewDisclosureSettingRow.h"

#include "SettingsViewController.h"

#include <ColorPickerViewController.h>
#include <NavigationController.h>

CustomViewDisclosureSettingRow::CustomViewDisclosureSettingRow(
    const SettingKey& key, std::shared_ptr<ui::ColorPickerViewController> screen)
    : DisclosureSettingRow(key), m_customViewController(std::move(screen)) {}

std::shared_ptr<CustomViewDisclosureSettingRow>
CustomViewDisclosureSettingRow::initWithSettingAndViewController(
    const SettingKey& key, std::shared_ptr<ui::ColorPickerViewController> screen) {
    return std::make_shared<CustomViewDisclosureSettingRow>(key, std::move(screen));
}

void CustomViewDisclosureSettingRow::selectRow(SettingsViewController& controller) {
    // A row acting as a button reports its press instead of navigating.
    if (treatAsButton()) {
        pressAsButton();
        return;
    }
    ui::NavigationController* navigation = ui::NavigationController::of(controller);
    // Nothing happens when the controller sits in no navigation container or the row was built
    // without a picker.
    if (!navigation || !m_customViewController)
        return;
    // The stack owns what it shows, so it gets a picker of its own starting from the
    // same colour.
    navigation->pushViewController(
        std::make_unique<ui::ColorPickerViewController>(m_customViewController->initialColor()),
        true);
}
