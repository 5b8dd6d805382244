#pragma once

#include "Orientation.h"
#include "Touch.h"
#include "View.h"

#include <functional>
#include <memory>

namespace ui {

class TouchDispatcher;
class ViewController;

// The root of the view tree on the screen. It holds the root view controller, takes
// touches from the backend, and performs rotations and size changes.
class Window : public View {
public:
    explicit Window(const QRectF& frame);
    ~Window() override;

    [[nodiscard]] ViewController* rootViewController() const { return m_rootViewController.get(); }
    void setRootViewController(std::unique_ptr<ViewController> controller);
    // Shows the window (its root controller appears) and makes it the key window.
    void makeKeyAndVisible();
    [[nodiscard]] bool isKeyWindow() const;

    void sendTouch(TouchPhase phase, const QPointF& locationInWindow, double timestamp);

    // Changes the window's size and, when it differs, the interface orientation, over
    // `duration` seconds, with will-rotate, size-transition and did-rotate reports.
    void transitionToSize(const QSizeF& size, InterfaceOrientation orientation, double duration);
    // Turns the interface to the device's orientation when the controllers now allow it;
    // the window takes the full screen size of the new orientation.
    void attemptRotationToDeviceOrientation();
    // At launch: an interface orientation the controllers do not allow is turned to the
    // first one they do (the device is turned with it), without animation; before the
    // window is visible it simply starts in that orientation, without reports.
    void ensureSupportedOrientation();
    static constexpr double rotationDuration = 0.4;

    // The backend hears here when something needs drawing.
    void requestDisplay();
    [[nodiscard]] bool takeDisplayRequest();
    [[nodiscard]] bool isDisplayRequested() const { return m_displayRequested; }
    void setDisplayRequestHandler(std::function<void()> handler) {
        m_displayHandler = std::move(handler);
    }

    [[nodiscard]] Responder* nextResponder() const override;
    // The topmost layer in front of the screen that takes the keys while shown: an
    // overlay that is not closing (a popover's, sheet's, alert's or form sheet's, or one a
    // screen lays over its own view), or the edit menu.
    [[nodiscard]] View* frontLayer() const;
    // The screen's size in points for an interface orientation.
    [[nodiscard]] static QSizeF fullSize(InterfaceOrientation orientation);

private:
    [[nodiscard]] View* frontLayerAmong(const std::vector<View*>& views, bool windowLevel) const;
    // The root controller's view, or that of a controller presented over it.
    [[nodiscard]] bool isScreen(const View& view) const;
    [[nodiscard]] bool allows(InterfaceOrientation orientation) const;
    void layoutRootView();

    std::unique_ptr<ViewController> m_rootViewController;
    std::unique_ptr<TouchDispatcher> m_touches;
    std::function<void()> m_displayHandler;
    bool m_displayRequested = true;
    bool m_visible = false;
};

} // namespace ui
