#pragma once

#include <functional>
#include <string>

namespace ui {

enum class KeyModifiers { None, Shift, Control, Alt };

// A key the first responder (or a responder after it in the chain) handles itself.
struct KeyCommand {
    static constexpr const char* inputEscape = "\x1b";
    static constexpr const char* inputBackspace = "\b";
    static constexpr const char* inputReturn = "\r";
    static constexpr const char* inputLeftArrow = "UIKeyInputLeftArrow";
    static constexpr const char* inputRightArrow = "UIKeyInputRightArrow";
    static constexpr const char* inputUpArrow = "UIKeyInputUpArrow";
    static constexpr const char* inputDownArrow = "UIKeyInputDownArrow";

    std::string input;
    KeyModifiers modifiers = KeyModifiers::None;
    std::function<void()> action;
};

} // namespace ui
