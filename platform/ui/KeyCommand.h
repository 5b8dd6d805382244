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

    std::string input;
    KeyModifiers modifiers = KeyModifiers::None;
    std::function<void()> action;
};

} // namespace ui
