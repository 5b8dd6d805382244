/*
 * Holds the root view controller, makes it appear when the window first becomes visible, and keeps
 * its view filling the bounds at the back. Rotation runs through transitionToSize: it posts the
 * will-change notification, tells the root controller, updates the status-bar orientation, and
 * hands a TransitionCoordinator down the controllers. It then animates the new bounds and root
 * layout, running the coordinator's completions when the animation ends. Touches reach a
 * TouchDispatcher, possibly after Application holds them. Display requests are flagged and
 * forwarded to an optional handler. frontLayer finds the frontmost overlay, menu bar or screen.
 */
#include "Window.h"

#include "Application.h"
#include "Device.h"
#include "MenuBarView.h"
#include "OverlayView.h"
#include "PresentationController.h"
#include "TouchDispatcher.h"
#include "TransitionCoordinator.h"
#include "ViewController.h"

#include "NotificationCenter.h"

namespace ui {
namespace {

// Portrait, and any other value such as Unknown, count as zero turns.
int quarterTurns(InterfaceOrientation o) {
    switch (o) {
    case InterfaceOrientation::LandscapeLeft:
        return 1;
    case InterfaceOrientation::PortraitUpsideDown:
        return 2;
    case InterfaceOrientation::LandscapeRight:
        return 3;
    default:
        return 0;
    }
}

// The turn the interface makes from `from` to `to`, with exact components.
QTransform rotationBetween(InterfaceOrientation from, InterfaceOrientation to) {
    // The double modulo keeps negative differences in 0..3. Going from Portrait (0) to
    // LandscapeRight (3), the difference is -3; adding 4 gives 1, and mod 4 gives 1, so case 1
    // applies.
    switch (((quarterTurns(from) - quarterTurns(to)) % 4 + 4) % 4) {
    case 1:
        // Maps (x, y) to (-y, x); for example (1, 0) becomes (0, 1).
        return QTransform(0, 1, -1, 0, 0, 0);
    case 2:
        return QTransform(-1, 0, 0, -1, 0, 0);
    case 3:
        return QTransform(0, -1, 1, 0, 0, 0);
    default:
        return {};
    }
}

} // namespace

Window::Window(const QRectF& frame)
    : View(frame), m_touches(std::make_unique<TouchDispatcher>(*this)) {}

Window::~Window() {
    // Held touch senders capture this window, so they are dropped before it dies. The root
    // controller goes before the View base is destroyed, because its view is a subview the window
    // does not own.
    Application::shared().dropHeldTouches(*this);
    m_rootViewController.reset();
    if (Application::shared().keyWindow() == this)
        Application::shared().setKeyWindow(nullptr);
}

void Window::setRootViewController(std::unique_ptr<ViewController> controller) {
    // Only a visible window sends appearance callbacks. The old root's view was added by pointer,
    // so removing it returns nothing to keep.
    if (m_rootViewController && m_visible) {
        m_rootViewController->beginAppearanceTransition(false, false);
        (void)m_rootViewController->view()->removeFromSuperview();
        m_rootViewController->endAppearanceTransition();
    }
    m_rootViewController = std::move(controller);
    if (m_rootViewController && m_visible) {
        m_rootViewController->beginAppearanceTransition(true, false);
        layoutRootView();
        m_rootViewController->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible() {
    // The window becomes key on every call, but appearance is sent only on the first.
    Application::shared().setKeyWindow(this);
    if (m_visible)
        return;
    m_visible = true;
    if (m_rootViewController) {
        m_rootViewController->beginAppearanceTransition(true, false);
        layoutRootView();
        m_rootViewController->endAppearanceTransition();
    }
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow() == this;
}

void Window::layoutRootView() {
    if (!m_rootViewController)
        return;
    View* rootView = m_rootViewController->view();
    // Index 0 keeps presented views and overlays in front of the root view; a view already here is
    // not moved.
    if (rootView->superview() != this)
        insertSubviewAtIndex(rootView, 0);
    rootView->setFrame(bounds());
    // Presented views are laid out after the root, against the same bounds.
    PresentationController::layoutPresentedViews(*m_rootViewController, bounds());
}

void Window::sendTouch(TouchPhase phase, const QPointF& locationInWindow, double timestamp) {
    // Application may hold the send to run it later; otherwise it runs at once.
    const auto send = [this, phase, locationInWindow, timestamp] {
        m_touches->send(phase, locationInWindow, timestamp);
    };
    if (!Application::shared().holdTouch(*this, send))
        send();
}

void Window::transitionToSize(const QSizeF& size, InterfaceOrientation orientation,
                              double duration) {
    Application& app = Application::shared();
    const InterfaceOrientation old = app.statusBarOrientation();
    // An Unknown or unchanged orientation is a size change only, with no rotation callbacks or
    // notification.
    const bool rotates = orientation != InterfaceOrientation::Unknown && orientation != old;
    ViewController* root = m_rootViewController.get();
    // The notification and willRotate come before the status-bar orientation changes, so they
    // still see the old one.
    if (rotates)
        NotificationCenter::defaultCenter().postNotificationName(
            UIApplicationWillChangeStatusBarOrientationNotification, &app,
            {{UIApplicationStatusBarOrientationUserInfoKey, static_cast<int>(orientation)}});
    if (rotates && root)
        root->willRotateToInterfaceOrientationDuration(orientation, duration);
    if (rotates)
        app.setStatusBarOrientation(orientation);
    // Shared because the completion closure keeps the coordinator alive after this call returns.
    auto coordinator = std::make_shared<TransitionCoordinator>(
        duration, rotates ? rotationBetween(old, orientation) : QTransform());
    if (root)
        root->viewWillTransitionToSizeWithTransitionCoordinator(size, *coordinator);
    View::animateWithDuration(
        duration,
        [&] {
            // Controllers see the new orientation from the start of the rotation's
            // animations, as they lay themselves out for it alongside.
            if (rotates)
                app.setControllerOrientation(orientation);
            // The centre is half the size; for example, 1024×768 gives (512, 384).
            setBounds(QRectF(QPointF(0, 0), size));
            setCenter(QPointF(size.width() / 2, size.height() / 2));
            layoutRootView();
            // Alongside animations run inside the same block, so they share its duration.
            coordinator->runAlongside();
        },
        [coordinator](bool) { coordinator->runCompletions(); });
}

bool Window::allows(InterfaceOrientation orientation) const {
    const ViewController* top = m_rootViewController.get();
    if (!top)
        return false;
    // The topmost presented controller decides; its mask is intersected with the application's
    // mask for this window. With no root, nothing is allowed.
    while (top->presentedViewController())
        top = top->presentedViewController();
    const InterfaceOrientationMask mask =
        top->supportedInterfaceOrientations() &
        Application::shared().supportedInterfaceOrientationsForWindow(const_cast<Window*>(this));
    return top->shouldAutorotate() && (mask & maskOf(orientation)) != 0;
}

void Window::attemptRotationToDeviceOrientation() {
    const InterfaceOrientation target =
        interfaceOrientationForDevice(Device::current().orientation());
    const InterfaceOrientation current = Application::shared().statusBarOrientation();
    // Nothing happens for an unknown device orientation, the current one, or one that is not
    // allowed.
    if (target == InterfaceOrientation::Unknown || target == current || !allows(target))
        return;
    transitionToSize(fullSize(target), target, rotationDuration);
}

void Window::ensureSupportedOrientation() {
    const InterfaceOrientation current = Application::shared().statusBarOrientation();
    if (allows(current))
        return;
    // The first allowed orientation in this order wins, so LandscapeRight is preferred.
    for (InterfaceOrientation o :
         {InterfaceOrientation::LandscapeRight, InterfaceOrientation::LandscapeLeft,
          InterfaceOrientation::Portrait, InterfaceOrientation::PortraitUpsideDown}) {
        if (!allows(o))
            continue;
        // The device orientation is moved to match, so a later attemptRotationToDeviceOrientation
        // does not turn back.
        Device::current().setOrientation(deviceOrientationForInterface(o));
        if (m_visible) {
            // A visible window turns with zero duration, so controllers still receive the rotation
            // callbacks.
            transitionToSize(fullSize(o), o, 0.0);
        } else {
            // Nothing has been shown yet: the window simply starts in that orientation,
            // and no controller is told of a turn it never saw.
            Application::shared().setStatusBarOrientation(o);
            setBounds(QRectF(QPointF(0, 0), fullSize(o)));
            setCenter(bounds().center());
        }
        Application::shared().setControllerOrientation(o);
        return;
    }
}

QSizeF Window::fullSize(InterfaceOrientation orientation) {
    const QSizeF portrait = Device::current().profile().portraitSize;
    // Landscape swaps the portrait sides; for example, 768×1024 becomes 1024×768.
    return isLandscape(orientation) ? portrait.transposed() : portrait;
}

void Window::requestDisplay() {
    // The flag stays set until takeDisplayRequest reads and clears it; the handler is optional.
    m_displayRequested = true;
    if (m_displayHandler)
        m_displayHandler();
}

bool Window::takeDisplayRequest() {
    const bool requested = m_displayRequested;
    m_displayRequested = false;
    return requested;
}

View* Window::frontLayer() const {
    return frontLayerAmong(subviews(), true);
}

bool Window::isScreen(const View& view) const {
    // Walks the presentation chain from the root, looking only at views already loaded.
    for (const ViewController* c = rootViewController(); c; c = c->presentedViewController())
        if (c->viewIfLoaded() == &view)
            return true;
    return false;
}

// In drawing order from the front: a view's subviews lie in front of it, and a later
// sibling in front of all of them. Hidden views show nothing and take nothing.
View* Window::frontLayerAmong(const std::vector<View*>& views, bool windowLevel) const {
    // Reverse order visits siblings from front to back.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        View* view = *it;
        if (view->isHidden())
            continue;
        if (const auto* overlay = dynamic_cast<const OverlayView*>(view)) {
            if (!overlay->isClosing())
                return view;
            continue; // going, with what it shows
        }
        if (dynamic_cast<const MenuBarView*>(view))
            return view;
        // A view's subviews are searched before the view itself, since they lie in front of it.
        View* inner = frontLayerAmong(view->subviews(), false);
        // The frontmost screen (the root's or a presented controller's view) covers the
        // screens beneath it, and overlays they lay over their own views.
        if (inner || (windowLevel && isScreen(*view)))
            return inner;
    }
    return nullptr;
}

Responder* Window::nextResponder() const {
    // Application ends the responder chain after the window.
    return &Application::shared();
}

} // namespace ui
