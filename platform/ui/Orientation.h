#pragma once

namespace ui {

// The platform's numbers: 1 portrait, 2 upside down, 3 and 4 landscape, 0 unknown.
enum class InterfaceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

// Bit n stands for orientation n: 30 = all four, 24 = the two landscape ones.
using InterfaceOrientationMask = unsigned;
inline constexpr InterfaceOrientationMask orientationMaskAll = 30;
inline constexpr InterfaceOrientationMask orientationMaskLandscape = 24;
inline constexpr InterfaceOrientationMask orientationMaskAllButUpsideDown = 26;

[[nodiscard]] constexpr bool isPortrait(InterfaceOrientation o) {
    return o == InterfaceOrientation::Portrait || o == InterfaceOrientation::PortraitUpsideDown;
}

[[nodiscard]] constexpr bool isLandscape(InterfaceOrientation o) {
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}

[[nodiscard]] constexpr InterfaceOrientationMask maskOf(InterfaceOrientation o) {
    return 1u << static_cast<unsigned>(o);
}

// The interface follows the device with the two landscape values exchanged.
[[nodiscard]] constexpr InterfaceOrientation interfaceOrientationForDevice(DeviceOrientation o) {
    switch (o) {
    case DeviceOrientation::Portrait:
        return InterfaceOrientation::Portrait;
    case DeviceOrientation::PortraitUpsideDown:
        return InterfaceOrientation::PortraitUpsideDown;
    case DeviceOrientation::LandscapeLeft:
        return InterfaceOrientation::LandscapeRight;
    case DeviceOrientation::LandscapeRight:
        return InterfaceOrientation::LandscapeLeft;
    default:
        return InterfaceOrientation::Unknown;
    }
}

// The device position that turns the interface to `o`; unknown for an unknown one.
[[nodiscard]] constexpr DeviceOrientation deviceOrientationForInterface(InterfaceOrientation o) {
    switch (o) {
    case InterfaceOrientation::LandscapeLeft:
        return DeviceOrientation::LandscapeRight;
    case InterfaceOrientation::LandscapeRight:
        return DeviceOrientation::LandscapeLeft;
    default:
        return static_cast<DeviceOrientation>(o);
    }
}

} // namespace ui
