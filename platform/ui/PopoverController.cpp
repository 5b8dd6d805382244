/*
 * Presenting a popover lays a clear, window-sized overlay over the window, puts a PopoverFrameView
 * in it, attaches the content's view to the frame's container, and places the frame with
 * PopoverFrameView::place. A touch on the overlay runs outsideTouch, which asks the delegate
 * before dismissing. Dismissal sets m_dismissing, fades the overlay out and then runs takeDown,
 * which empties the container and removes the overlay. Fade completions hold a weak copy of
 * m_lifeToken, so they can tell when the controller has been destroyed before they run.
 */
#include "PopoverController.h"

#include "OverlayView.h"
#include "PopoverControllerDelegate.h"
#include "PopoverFrameView.h"
#include "ViewController.h"
#include "Window.h"

#include <QDebug>

namespace ui {

PopoverController::PopoverController(ViewController* content) : m_content(content) {}

// Resetting the token first makes any pending fade completion find its weak copy expired, so it
// leaves this object's members alone; takeDown then removes the overlay without a fade.
PopoverController::~PopoverController() {
    m_lifeToken.reset();
    takeDown();
}

// While shown, the old content's view leaves the panel and the new one is attached and laid out at
// once. Otherwise only the pointer changes, and the next presentation attaches it.
void PopoverController::setContentViewController(ViewController* content) {
    if (isPopoverVisible() && m_content && m_content->viewIfLoaded())
        (void)m_content->viewIfLoaded()->removeFromSuperview();
    m_content = content;
    if (isPopoverVisible() && m_content) {
        attachContent();
        layOut(false);
    }
}

void PopoverController::attachContent() {
    // The content fills the panel and follows its size from then on.
    View* container = m_frame->contentContainer();
    View* content = m_content->view();
    container->addSubview(content);
    content->setFrame(container->bounds());
    content->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
}

// isEmpty is true when either side is zero or less, so an explicit 0 x 200 falls through to the
// content's preferred size.
QSizeF PopoverController::popoverContentSize() const {
    if (!m_size.isEmpty())
        return m_size;
    if (m_content && !m_content->preferredContentSize().isEmpty())
        return m_content->preferredContentSize();
    return {320, 480};
}

void PopoverController::setPopoverContentSize(const QSizeF& size, bool animated) {
    m_size = size;
    if (isPopoverVisible())
        layOut(animated);
}

PopoverArrowDirection PopoverController::popoverArrowDirection() const {
    return m_frame ? m_frame->arrowDirection() : PopoverArrowDirection::Unknown;
}

void PopoverController::presentPopoverFromRectInView(const QRectF& rect, View* view,
                                                     PopoverArrowDirection permitted,
                                                     bool animated) {
    Window* window = view ? view->window() : nullptr;
    // m_overlay stays set during the dismissal fade as well, so presenting again before that fade
    // ends is refused.
    if (!window || !m_content || m_overlay) {
        qWarning(
            "A popover can only be shown from a view in a window, with content, once at a time.");
        return;
    }
    m_anchorView = view;
    m_anchorRect = rect;
    m_permitted = permitted;
    m_dismissing = false;
    // The overlay's touch callback is the only way an outside touch reaches this controller; the
    // frame view swallows touches inside the bubble.
    auto overlay =
        std::make_unique<OverlayView>(window->bounds(), Dimming::Clear, [this] { outsideTouch(); });
    m_frame = overlay->addSubview(std::make_unique<PopoverFrameView>(QColor(Qt::white)));
    m_overlay = window->addSubview(std::move(overlay));
    m_overlay->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    m_content->beginAppearanceTransition(true, animated);
    attachContent();
    layOut(false);
    // Setting alpha outside any animation gives the fade its starting value: 0 when animated, else
    // 1 with a zero-length animation.
    View::performWithoutAnimation([&] { m_overlay->setAlpha(animated ? 0.0 : 1.0); });
    const std::weak_ptr<int> alive = m_lifeToken;
    View::animateWithDuration(
        animated ? fadeDuration : 0.0, [&] { m_overlay->setAlpha(1.0); },
        [this, alive](bool) {
            // Skips the end of the appearance if the controller is gone, the content was cleared,
            // or a dismissal began during the fade, since that dismissal starts its own
            // disappearance transition.
            if (!alive.expired() && m_content && !m_dismissing)
                m_content->endAppearanceTransition();
        });
}

void PopoverController::layOut(bool animated) {
    // The anchor rectangle is converted again on every layout, so a moved anchor view moves the
    // bubble; this runs only while m_anchorView is set.
    const QRectF target = m_anchorView->convertRectToView(m_anchorRect, nullptr);
    const PopoverFrameView::Placement placement =
        PopoverFrameView::place(target, popoverContentSize(), m_permitted, m_overlay->bounds());
    const auto apply = [&] { m_frame->setPlacement(placement); };
    if (animated)
        View::animateWithDuration(fadeDuration, apply);
    else
        apply();
}

void PopoverController::outsideTouch() {
    // Ignores touches that land while the popover is already fading out.
    if (m_dismissing)
        return;
    if (m_delegate && !m_delegate->popoverControllerShouldDismissPopover(*this))
        return;
    dismissPopoverAnimated(true);
    if (m_delegate)
        m_delegate->popoverControllerDidDismissPopover(*this);
}

void PopoverController::dismissPopoverAnimated(bool animated) {
    // Does nothing when nothing is shown or a dismissal is already under way.
    if (!m_overlay || m_dismissing)
        return;
    m_dismissing = true;
    m_overlay->setClosing();
    if (m_content)
        m_content->beginAppearanceTransition(false, animated);
    const std::weak_ptr<int> alive = m_lifeToken;
    const auto finish = [this, alive](bool) {
        // m_dismissing is false here if takeDown has already run, so a late completion does
        // nothing.
        if (alive.expired() || !m_dismissing)
            return;
        // The pointer is taken before takeDown so that the content is told its disappearance has
        // ended only after its view is out of the panel.
        ViewController* content = m_content;
        takeDown();
        if (content)
            content->endAppearanceTransition();
    };
    // Without animation the teardown and the end of the transition happen before this call
    // returns.
    if (!animated) {
        finish(true);
        return;
    }
    View::animateWithDuration(
        fadeDuration, [&] { m_overlay->setAlpha(0.0); }, finish);
}

void PopoverController::takeDown() {
    if (!m_overlay)
        return;
    // The content's view goes back to its controller (which may be gone already).
    const std::vector<View*> shown = m_frame->contentContainer()->subviews();
    for (View* view : shown)
        (void)view->removeFromSuperview();
    // The members are cleared before the overlay is removed, so nothing here keeps pointing at
    // views that are being destroyed.
    OverlayView* overlay = m_overlay;
    m_overlay = nullptr;
    m_frame = nullptr;
    m_dismissing = false;
    m_anchorView = nullptr;
    (void)overlay->removeFromSuperview(); // the window owned it: destroyed here
}

} // namespace ui
