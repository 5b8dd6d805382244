#pragma once

#include "Orientation.h"

#include <QRasterWindow>
#include <QTimer>

#include <memory>

namespace ui {

class Window;

// The desktop window that shows a Window. It paints the whole view tree scaled to
// the window, turns the mouse into touches and keys into key presses, and maps
// activation, minimising and closing to the application's life-cycle events.
//
// Ctrl+R turns the device; dragging the window to the other aspect does the same.
// Ctrl+Q closes the window as its close button does.
// A tablet window narrower than the screen runs the app in a split view of that width;
// the window's height sets how many pixels a point takes. Room the device's screen does
// not fill is painted in a plain colour around the screen, which sits centred.
class WindowHost : public QRasterWindow {
public:
    explicit WindowHost(ui::Window& window);
    ~WindowHost() override;

    // Finishes the app's launch, then shows its window: the app has decided the
    // orientation and laid itself out by then, so the first frame mapped is the one it
    // keeps and no turn takes the screen down while the user starts typing.
    [[nodiscard]] static std::unique_ptr<WindowHost> showLaunched(ui::Window& window,
                                                                  const QString& title);
    // Connects the desktop's accessibility bridge now, before the app is built, rather than
    // when the loop first runs. Without a session bus the connection forks a helper, and a
    // fork takes longer the bigger the process: before the build it costs under ten ms,
    // after it twenty or more, all before the first frame.
    static void connectAccessibility();

    // Pixels per point on the desktop.
    [[nodiscard]] double factor() const { return m_factor; }
    // Frames painted so far.
    [[nodiscard]] int paintedFrames() const { return m_paintedFrames; }
    // The whole window as it is painted now.
    [[nodiscard]] QImage renderFrame();
    // Where the device's screen lies in the window, in pixels.
    [[nodiscard]] QRectF screenArea() const;
    // One beat of the display: the frame timer calls it every 16 ms; a test on the manual
    // clock beats it itself.
    void tick();

    // The colour around the device's screen.
    static constexpr QRgb surroundColor = 0xff303030;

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
    // Pixels per point below which nothing is readable, and the width in points of the
    // narrowest split view a tablet app is given.
    static constexpr double minimumFactor = 0.5;
    static constexpr double narrowestSplitWidth = 320;
    [[nodiscard]] static QSize minimumWindowSize();

    void paintAgain(); // a new frame, even if nothing asked for display
    [[nodiscard]] static bool isAnimating();
    void requestFrame();
    [[nodiscard]] bool hasPendingFrame() const;
    [[nodiscard]] static bool frameIntervalPassed();
    void paintPendingFrame();
    void paintFrame(QPainter& painter);
    void preparePixels(const QPainter& painter);
    void activateBeforeInput();
    void followInterfaceOrientation();
    void rotateDevice();
    void turnDevice(DeviceOrientation turned);
    void fitToOrientation();
    [[nodiscard]] QPointF toPoints(const QPointF& pixels) const;

    ui::Window& m_window;
    QTimer m_frameTimer;
    double m_factor = 1.0;
    QPointF m_origin; // top left of the device's screen, in pixels
    InterfaceOrientation m_shownOrientation;
    bool m_pressed = false;
    bool m_painting = false;
    bool m_frameDeferred = false; // an update came within a frame interval of the last frame
    bool m_frameKept = false;     // the backing store holds a frame that nothing has changed since
    const uchar* m_preparedPixels = nullptr; // the backing store's pixels last got ready
    int m_paintedFrames = 0;
};

} // namespace ui
