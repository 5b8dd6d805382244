/*
 * Describes the device the program stands for: a profile of idiom and portrait size, taken from a
 * preset or by name, and one Device for the whole process. That Device holds the profile and the
 * current orientation, and both can be set at any time. It starts with the tablet profile in
 * portrait.
 */
#pragma once

#include "Orientation.h"

#include <QSizeF>
#include <QString>

#include <optional>

namespace ui {

enum class UserInterfaceIdiom { Phone, Pad };

// What kind of device the program stands for: chosen once at start-up.
struct DeviceProfile {
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Pad;
    // These defaults match tablet(), so a default-built profile equals the tablet preset.
    QSizeF portraitSize{768, 1024};

    [[nodiscard]] static DeviceProfile tablet() { return {UserInterfaceIdiom::Pad, {768, 1024}}; }
    [[nodiscard]] static DeviceProfile phone() { return {UserInterfaceIdiom::Phone, {320, 568}}; }
    // "tablet" or "phone"; none for anything else.
    [[nodiscard]] static std::optional<DeviceProfile> named(const QString& name);
};

class Device {
public:
    static Device& current();

    [[nodiscard]] const DeviceProfile& profile() const { return m_profile; }
    void setProfile(const DeviceProfile& profile) { m_profile = profile; }
    [[nodiscard]] UserInterfaceIdiom userInterfaceIdiom() const { return m_profile.idiom; }
    [[nodiscard]] QString systemVersion() const { return QStringLiteral("9.0"); }
    [[nodiscard]] DeviceOrientation orientation() const { return m_orientation; }
    void setOrientation(DeviceOrientation orientation) { m_orientation = orientation; }

private:
    // With the constructor private, current() holds the only instance.
    Device() = default;
    DeviceProfile m_profile = DeviceProfile::tablet();
    DeviceOrientation m_orientation = DeviceOrientation::Portrait;
};

} // namespace ui
