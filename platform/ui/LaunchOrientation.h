#pragma once

class UserDefaults;

namespace ui {

// On the desktop the window's shape stands for how the device is held, and a device is
// still held the same way when the app opens again: the interface orientation the window
// had when it closed is kept, and the next launch starts in it. Nothing is kept before
// the first close, so a first launch starts as the app's own rules decide.
class LaunchOrientation {
public:
    LaunchOrientation() = delete;

    static constexpr const char* kDefaultsKey = "LastInterfaceOrientation";

    // Turns the device and the interface to the kept orientation, when there is one; call
    // before the window is made.
    static void restore(UserDefaults& defaults);
    // Keeps the interface's orientation now.
    static void remember(UserDefaults& defaults);
};

} // namespace ui
