#pragma once

#include <QImage>

namespace ui {

class View;

// Turns a view tree into a picture of its bounds, as it is drawn now (running
// animations applied), at `scale` pixels per point; used by tests and snapshots.
class OffscreenRenderer {
public:
    OffscreenRenderer() = delete;

    // A null image for a view of zero size.
    [[nodiscard]] static QImage render(View& view, double scale = 1.0);
};

} // namespace ui
