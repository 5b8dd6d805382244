#pragma once

#include <functional>

// What a rotation and a closed notes panel ask of the hardware-keyboard entry: the
// hidden listener takes the keyboard focus back, and the keyboard-entry popover,
// which never survives a rotation, is shown again from the turned screen's label with
// what was typed into it.
// The keyboard entry fills these in when it is part of the screen; until then an
// empty hook does nothing.
struct KeyboardEntryHooks {
    std::function<void()> listenForHardwareKeyboardInput;
    std::function<void()> moveKeyboardEntryPopoverIfVisible;
};
