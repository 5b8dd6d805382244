/*
 * Direction flags for a popover's arrow, one bit each, so | builds a mask and permits tests
 * whether a mask includes a direction.
 */
#pragma once

namespace ui {

// Where a popover's arrow may point; combine with |.
enum class PopoverArrowDirection : unsigned {
    Unknown = 0,
    Up = 1,
    Down = 2,
    Left = 4,
    Right = 8,
    // All four direction bits together: 1 + 2 + 4 + 8.
    Any = 15
};

[[nodiscard]] constexpr PopoverArrowDirection operator|(PopoverArrowDirection a,
                                                        PopoverArrowDirection b) {
    return static_cast<PopoverArrowDirection>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

[[nodiscard]] constexpr bool permits(PopoverArrowDirection mask, PopoverArrowDirection direction) {
    return (static_cast<unsigned>(mask) & static_cast<unsigned>(direction)) != 0;
}

} // namespace ui
