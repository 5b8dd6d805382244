#pragma once

#include "ScreenFixture.h"

#include <ViewTab.h>
#include <iPhoneViewController.h>

// The phone screen in a phone-sized window, started in portrait.
class PhoneFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ui::Device::current().setProfile(ui::DeviceProfile::phone());
        m_windowSize = ui::DeviceProfile::phone().portraitSize;
        // As after the first launch: portrait is allowed from the start.
        SettingsManager::setSettingWithInt(AllowPortraitKey, 1);
    }

    void launchPhone() { launch(std::make_unique<iPhoneViewController>()); }

    [[nodiscard]] iPhoneViewController& phone() const {
        return dynamic_cast<iPhoneViewController&>(screen());
    }
    [[nodiscard]] PhoneOutlets& phoneOutlets() const { return phone().phoneOutlets(); }

    // The device turns as the window host turns it; the rotation runs to its end.
    void rotate(ui::DeviceOrientation orientation) {
        ui::Device::current().setOrientation(orientation);
        m_delegate->window().attemptRotationToDeviceOrientation();
        m_clock.advance(1.5);
    }
    void toLandscape() { rotate(ui::DeviceOrientation::LandscapeLeft); }
    void toPortrait() { rotate(ui::DeviceOrientation::Portrait); }

    // The visible key with this title on the layer of the current orientation.
    [[nodiscard]] ui::Button* phoneKey(const QString& title) const {
        ui::View* layer = ui::isLandscape(screen().interfaceOrientation())
                              ? phoneOutlets().vSciCalcButtonsAndDisplay
                              : outlets().vStdCalculator;
        return visibleKey(*layer, title);
    }

    void tapKeys(const std::vector<QString>& titles) {
        for (const QString& title : titles) {
            ui::Button* button = phoneKey(title);
            ASSERT_NE(button, nullptr) << title.toStdString();
            tap(*button);
        }
    }

    [[nodiscard]] static double yScale(const ui::View* view) { return view->transform().m22(); }
};
