#include "OverlayPresentation.h"

#include "Autoresizing.h"
#include "Window.h"

namespace ui {

OverlayPresentation::~OverlayPresentation() {
    m_lifeToken.reset();
    takeDown();
}

OverlayView* OverlayPresentation::show(Window& window, Dimming dimming,
                                       std::function<void()> outsideTouch) {
    takeDown();
    m_overlay = window.addSubview(
        std::make_unique<OverlayView>(window.bounds(), dimming, std::move(outsideTouch)));
    // It covers (and dims) the whole window through every later resize and turn.
    m_overlay->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // An alert may outlive its window (one kept for the next failure): then the overlay
    // is already gone when the alert goes.
    m_overlay->setDestroyedHandler([this] {
        m_overlay = nullptr;
        m_dismissing = false;
    });
    return m_overlay;
}

void OverlayPresentation::dismiss(bool animated, double duration,
                                  const std::function<void()>& willDismiss,
                                  const std::function<void()>& animations,
                                  std::function<void()> didDismiss) {
    if (!m_overlay || m_dismissing)
        return;
    m_dismissing = true;
    m_overlay->setClosing();
    const std::weak_ptr<int> alive = m_lifeToken;
    if (willDismiss)
        willDismiss();
    if (alive.expired())
        return;
    const auto finish = [this, alive, didDismiss = std::move(didDismiss)](bool) {
        if (alive.expired() || !m_dismissing)
            return;
        takeDown();
        if (didDismiss)
            didDismiss();
    };
    if (!animated) {
        finish(true);
        return;
    }
    View::animateWithDuration(
        duration,
        [&] {
            m_overlay->setAlpha(0.0);
            if (animations)
                animations();
        },
        finish);
}

void OverlayPresentation::takeDown() {
    m_dismissing = false;
    if (!m_overlay)
        return;
    OverlayView* overlay = m_overlay;
    m_overlay = nullptr;
    overlay->setDestroyedHandler({});
    (void)overlay->removeFromSuperview(); // the window owned it: destroyed here
}

} // namespace ui
