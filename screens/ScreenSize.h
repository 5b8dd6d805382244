#pragma once

#include <QSizeF>

namespace ui {
class Screen;
}

// The screen's size in the fixed portrait coordinate space: the portrait-up size,
// whatever the interface orientation.
[[nodiscard]] QSizeF getScreenSize(const ui::Screen& screen);
