#pragma once

#include "DisclosureSettingRow.h"

namespace ui {
class ColorPickerViewController;
}

// A disclosure row that opens a given colour-picker screen instead of a list of sections,
// or acts as a button.
class CustomViewDisclosureSettingRow : public DisclosureSettingRow {
public:
    // Named by the key's display name in the catalogue.
    CustomViewDisclosureSettingRow(const SettingKey& key,
                                   std::shared_ptr<ui::ColorPickerViewController> screen);

    [[nodiscard]] static std::shared_ptr<CustomViewDisclosureSettingRow>
    initWithSettingAndViewController(const SettingKey& key,
                                     std::shared_ptr<ui::ColorPickerViewController> screen);

    [[nodiscard]] ui::ColorPickerViewController* customViewController() const {
        return m_customViewController.get();
    }

    void selectRow(SettingsViewController& controller) override;

private:
    std::shared_ptr<ui::ColorPickerViewController> m_customViewController;
};
