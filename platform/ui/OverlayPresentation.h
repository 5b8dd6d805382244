#pragma once

#include "OverlayView.h"

#include <functional>
#include <memory>

namespace ui {

class Window;

// The overlay under a sheet or an alert while it is shown, and the order of its
// closing: the will-report now, then (after the closing animation, or at once) the
// overlay goes and the did-report runs last. The owner may destroy itself, and with
// it this object, inside either report.
class OverlayPresentation {
public:
    OverlayPresentation() = default;
    ~OverlayPresentation();
    OverlayPresentation(const OverlayPresentation&) = delete;
    OverlayPresentation& operator=(const OverlayPresentation&) = delete;

    // Puts a new overlay over the whole window; the window owns it.
    OverlayView* show(Window& window, Dimming dimming, std::function<void()> outsideTouch);
    [[nodiscard]] OverlayView* overlay() const { return m_overlay; }
    [[nodiscard]] bool isShown() const { return m_overlay != nullptr; }
    [[nodiscard]] bool isDismissing() const { return m_dismissing; }
    // Does nothing when not shown or already closing.
    void dismiss(bool animated, double duration, const std::function<void()>& willDismiss,
                 const std::function<void()>& animations, std::function<void()> didDismiss);
    // At once and without reports.
    void takeDown();

private:
    OverlayView* m_overlay = nullptr;
    bool m_dismissing = false;
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};

} // namespace ui
