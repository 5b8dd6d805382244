#pragma once

namespace ui {

// Names of the standard edit-menu actions a responder may perform.
struct EditAction {
    static constexpr const char* copy = "copy:";
    static constexpr const char* paste = "paste:";
};

} // namespace ui
