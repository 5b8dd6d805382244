#pragma once

#include <functional>
#include <string>

namespace ui {

// Held modifier keys; a command names the exact combination it answers to.
enum class KeyModifiers { None = 0, Shift = 1, Control = 2, Alt = 4 };

constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b) {
    return static_cast<KeyModifiers>(static_cast<int>(a) | static_cast<int>(b));
}

// A key the first responder (or a responder after it in the chain) handles itself.
struct KeyCommand {
    static constexpr const char* inputEscape = "\x1b";
    static constexpr const char* inputBackspace = "\b";
    static constexpr const char* inputReturn = "\r";
    static constexpr const char* inputLeftArrow = "UIKeyInputLeftArrow";
    static constexpr const char* inputRightArrow = "UIKeyInputRightArrow";
    static constexpr const char* inputUpArrow = "UIKeyInputUpArrow";
    static constexpr const char* inputDownArrow = "UIKeyInputDownArrow";
    static constexpr const char* inputHome = "UIKeyInputHome";
    static constexpr const char* inputEnd = "UIKeyInputEnd";
    static constexpr const char* inputDelete = "UIKeyInputDelete";

    std::string input;
    KeyModifiers modifiers = KeyModifiers::None;
    std::function<void()> action;
};

} // namespace ui
