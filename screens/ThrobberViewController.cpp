/*
 * Builds, shows and removes the activity overlay. showThrobberAnimated sizes the sheet to the
 * parent's view, centres and starts the spinner, lays it on the window, and stores a shared
 * pointer to itself in m_self, which removeFromWindow clears.
 */
#include "ThrobberViewController.h"

#include "ThrobberInterface.h"

#include "ActivityIndicator.h"
#include "View.h"
#include "Window.h"

std::shared_ptr<ThrobberViewController>
ThrobberViewController::showThrobberAnimated(ui::ViewController& parent, bool animated) {
    auto overlay = std::make_shared<ThrobberViewController>(Token{});
    ui::View* sheet = overlay->view();
    ui::View* parentView = parent.view();
    sheet->setFrame(parentView->frame());
    sheet->setOpaque(false);
    ThrobberInterface::centreThrobber(*sheet, *overlay->m_throbber);
    overlay->m_throbber->startAnimating();
    // Starts invisible, so both paths end at shownAlpha whether animated or not.
    sheet->setAlpha(0);
    // A parent view with no window still gets a live overlay that holds itself, just not on
    // screen.
    if (ui::Window* window = parentView->window()) {
        window->addSubview(sheet);
        window->bringSubviewToFront(sheet);
    }
    overlay->m_self = overlay;
    if (animated)
        ui::View::animateWithDuration(fadeDuration, [sheet] { sheet->setAlpha(shownAlpha); });
    else
        sheet->setAlpha(shownAlpha);
    return overlay;
}

void ThrobberViewController::loadView() {
    setView(ThrobberInterface::load(m_throbber));
}

void ThrobberViewController::hide(bool animated) {
    ui::View* sheet = view();
    if (!animated) {
        sheet->setAlpha(0);
        removeFromWindow();
        return;
    }
    ui::View::animateWithDuration(
        fadeDuration, [sheet] { sheet->setAlpha(0); },
        [weak = weak_from_this()](bool) {
            if (const std::shared_ptr<ThrobberViewController> self = weak.lock())
                self->removeFromWindow();
        });
}

void ThrobberViewController::removeFromWindow() {
    // viewIfLoaded avoids loading a view only to remove it.
    if (ui::View* sheet = viewIfLoaded(); sheet && sheet->superview())
        (void)sheet->removeFromSuperview();
    m_self.reset();
}
