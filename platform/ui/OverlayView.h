#pragma once

#include "View.h"

#include <functional>

namespace ui {

enum class Dimming { Clear, Dimmed };

// A layer over the whole window for popovers, sheets and alerts (or over a form sheet's
// area, or over a screen's own view for a help overlay): it catches every touch that
// misses the views on it and reports the touch-down, so nothing beneath reacts while
// they are shown. Dimmed, it darkens the screen under it. Keys go to what it shows,
// never beneath it (see Window::frontLayer): Escape runs its escape handler, which is
// the outside touch unless set apart.
class OverlayView : public View {
public:
    OverlayView(const QRectF& frame, Dimming dimming, std::function<void()> outsideTouch);
    ~OverlayView() override;

    // Told when the overlay goes, also when its window goes first and takes it along.
    void setDestroyedHandler(std::function<void()> handler) { m_destroyed = std::move(handler); }

    void setOutsideTouchHandler(std::function<void()> handler) {
        m_outsideTouch = std::move(handler);
    }
    void setEscapeHandler(std::function<void()> handler) { m_escape = std::move(handler); }
    // Closing: it no longer takes keys, so keys typed during its fade reach what is beneath.
    void setClosing() { m_closing = true; }
    [[nodiscard]] bool isClosing() const { return m_closing; }
    [[nodiscard]] std::vector<KeyCommand> keyCommands() const override;
    void touchesBeganWithEvent(const TouchSet& touches, Event* event) override;
    // Touches stop here.
    void touchesMovedWithEvent(const TouchSet&, Event*) override {}
    void touchesEndedWithEvent(const TouchSet&, Event*) override {}
    void touchesCancelledWithEvent(const TouchSet&, Event*) override {}
    void scrollWheel(const QPointF&) override {}

    static constexpr double dimmingAlpha = 0.4;

private:
    std::function<void()> m_outsideTouch;
    std::function<void()> m_escape;
    std::function<void()> m_destroyed;
    bool m_closing = false;
};

} // namespace ui
