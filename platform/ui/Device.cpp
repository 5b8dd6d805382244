/*
 * Maps a profile name to a preset and holds the one Device for the whole process.
 */
#include "Device.h"

namespace ui {

// Names match exactly and are case-sensitive; any other name gives none.
std::optional<DeviceProfile> DeviceProfile::named(const QString& name) {
    if (name == QLatin1String("tablet"))
        return tablet();
    if (name == QLatin1String("phone"))
        return phone();
    return std::nullopt;
}

Device& Device::current() {
    static Device device;
    return device;
}

} // namespace ui
