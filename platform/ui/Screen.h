#pragma once

#include <QRectF>

#include <atomic>

namespace ui {

// The device's screen. Its bounds follow the interface orientation; the fixed
// coordinate space is always the portrait-up one.
class Screen {
public:
    static Screen& main();

    // Read from any thread (named images are loaded off the main thread too).
    [[nodiscard]] double scale() const { return m_scale.load(); }
    // 1 or 2; named images pick their "@2x" form at 2.
    void setScale(double scale) { m_scale = scale >= 1.5 ? 2.0 : 1.0; }
    [[nodiscard]] QRectF bounds() const;
    [[nodiscard]] QRectF fixedCoordinateSpaceBounds() const;

private:
    Screen() = default;
    std::atomic<double> m_scale{2.0};
};

} // namespace ui
