#pragma once

#include "CalculatorViewController.h"

// The calculator screen on tablets: the screen that opens the settings, so it also
// answers the settings' paid-edition rows with the upgrade prompt.
class iPadViewController : public CalculatorViewController {
public:
    using CalculatorViewController::CalculatorViewController;

    void buttonPressedWithValue(const SettingKey* key) override;

private:
    // The settings close and the prompt opens.
    void showUpgradeFromSettings(const QString& action);
};
