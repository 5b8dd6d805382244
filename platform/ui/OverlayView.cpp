#include "OverlayView.h"

namespace ui {

OverlayView::OverlayView(const QRectF& frame, Dimming dimming, std::function<void()> outsideTouch)
    : View(frame), m_outsideTouch(std::move(outsideTouch)), m_escape(m_outsideTouch) {
    setOpaque(false);
    if (dimming == Dimming::Dimmed)
        setBackgroundColor(QColor(0, 0, 0, static_cast<int>(255 * dimmingAlpha)));
}

OverlayView::~OverlayView() {
    if (m_destroyed)
        m_destroyed();
}

void OverlayView::touchesBeganWithEvent(const TouchSet&, Event*) {
    // The handler may take this overlay away; nothing here runs after it.
    if (m_outsideTouch) {
        const std::function<void()> handler = m_outsideTouch;
        handler();
    }
}

std::vector<KeyCommand> OverlayView::keyCommands() const {
    if (!m_escape || m_closing)
        return {};
    // The handler may take this overlay away: it runs from a copy.
    return {{KeyCommand::inputEscape, KeyModifiers::None, [handler = m_escape] { handler(); }}};
}

} // namespace ui
