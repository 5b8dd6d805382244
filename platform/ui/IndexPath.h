#pragma once

#include <compare>

namespace ui {

// A row of a table: its section and its row within that section.
struct IndexPath {
    int section = 0;
    int row = 0;

    [[nodiscard]] static IndexPath forRowInSection(int row, int section) { return {section, row}; }
    auto operator<=>(const IndexPath&) const = default;
};

} // namespace ui
