#pragma once

#include "Orientation.h"

#include <QRasterWindow>
#include <QTimer>

namespace ui {

class Window;

// The desktop window that shows a Window. It paints the whole view tree scaled to
// the window, turns the mouse into touches and keys into key presses, and maps
// activation, minimising and closing to the application's life-cycle events.
//
// Ctrl+R turns the device; dragging the window to the other aspect does the same.
// A tablet window narrower than the screen runs the app in a split view of that width;
// the window's height sets how many pixels a point takes.
class WindowHost : public QRasterWindow {
public:
    explicit WindowHost(ui::Window& window);
    ~WindowHost() override;

    // Pixels per point on the desktop.
    [[nodiscard]] double factor() const { return m_factor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void tick();
    void activateBeforeInput();
    void followInterfaceOrientation();
    void rotateDevice();
    void fitToOrientation();
    [[nodiscard]] QPointF toPoints(const QPointF& pixels) const;

    ui::Window& m_window;
    QTimer m_frameTimer;
    double m_factor = 1.0;
    InterfaceOrientation m_shownOrientation;
    bool m_pressed = false;
};

} // namespace ui
