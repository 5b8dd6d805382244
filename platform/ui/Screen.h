#pragma once

#include <QRectF>

namespace ui {

// The device's screen. Its bounds follow the interface orientation; the fixed
// coordinate space is always the portrait-up one.
class Screen {
public:
    static Screen& main();

    [[nodiscard]] double scale() const { return m_scale; }
    // 1 or 2; named images pick their "@2x" form at 2.
    void setScale(double scale) { m_scale = scale >= 1.5 ? 2.0 : 1.0; }
    [[nodiscard]] QRectF bounds() const;
    [[nodiscard]] QRectF fixedCoordinateSpaceBounds() const;

private:
    Screen() = default;
    double m_scale = 2.0;
};

} // namespace ui
