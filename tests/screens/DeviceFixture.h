#pragma once

#include "ScreenFixture.h"

#include <MobileConfig.h>
#include <iPhoneViewController.h>

// The screen of a chosen device, in windows of any size; the tablet, in portrait, is put
// back afterwards.
class DeviceFixture : public ScreenFixture {
protected:
    void useDevice(bool phone) {
        m_phone = phone;
        ui::Device::current().setProfile(phone ? ui::DeviceProfile::phone()
                                               : ui::DeviceProfile::tablet());
        m_windowSize = ui::Device::current().profile().portraitSize;
    }

    void TearDown() override {
        ScreenFixture::TearDown();
        iPhoneViewController::forgetOneTimeLayout();
        ui::Device::current().setProfile(ui::DeviceProfile::tablet());
        turnTo(ui::DeviceOrientation::Portrait);
    }

    // The device and the interface turned at once, without a transition.
    static void turnTo(ui::DeviceOrientation orientation) {
        ui::Device::current().setOrientation(orientation);
        const auto shown = ui::interfaceOrientationForDevice(orientation);
        ui::Application::shared().setStatusBarOrientation(shown);
        ui::Application::shared().setControllerOrientation(shown);
    }

    [[nodiscard]] std::unique_ptr<CalculatorViewController> controller() const {
        if (m_phone)
            return std::make_unique<iPhoneViewController>();
        return std::make_unique<iPadViewController>(std::make_unique<TabletInterface>());
    }

    // A new width at the same height. As the window host does, the new size is laid out
    // for the next frame, before the animations of the change end.
    void resizeTo(double width) {
        m_delegate->window().transitionToSize(QSizeF(width, m_delegate->window().bounds().height()),
                                              ui::Application::shared().statusBarOrientation(), 0);
        m_delegate->window().layoutIfNeeded();
    }

    // The banner's two buttons always come with it.
    static void showAdButtonsAlways() {
        UserDefaults::standardUserDefaults().setObjectForKey(
            QVariantMap{{QStringLiteral("showRemoveAdButtonChance"), 100},
                        {QStringLiteral("showAdHideButtonChance"), 100}},
            QString::fromLatin1(MobileConfig::kCacheKey));
    }

private:
    bool m_phone = false;
};
