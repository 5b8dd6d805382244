/*
 * Carries the interface orientation from one launch to the next through the user defaults.
 * remember stores the status bar's orientation under kDefaultsKey. restore reads that value back
 * and turns the device, the status bar and the controllers to it.
 */
#include "LaunchOrientation.h"

#include "Application.h"
#include "Device.h"

#include "UserDefaults.h"

namespace ui {

void LaunchOrientation::restore(UserDefaults& defaults) {
    const QString key = QString::fromLatin1(kDefaultsKey);
    // No stored value means nothing was kept yet, and nothing is changed.
    if (!defaults.objectForKey(key).isValid())
        return;
    const std::int64_t kept = defaults.integerForKey(key);
    // A number outside the enum's range is ignored rather than cast into it.
    if (kept < static_cast<int>(InterfaceOrientation::Portrait) ||
        kept > static_cast<int>(InterfaceOrientation::LandscapeRight))
        return;
    const auto orientation = static_cast<InterfaceOrientation>(kept);
    Device::current().setOrientation(deviceOrientationForInterface(orientation));
    Application::shared().setStatusBarOrientation(orientation);
    Application::shared().setControllerOrientation(orientation);
}

void LaunchOrientation::remember(UserDefaults& defaults) {
    defaults.setIntegerForKey(static_cast<int>(Application::shared().statusBarOrientation()),
                              QString::fromLatin1(kDefaultsKey));
}

} // namespace ui
