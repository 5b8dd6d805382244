/*
 * Modal presentation. present links the presenter's m_presented and the presented controller's
 * m_presenting, adds the presented controller's view (or, for a form sheet, a dimming view and an
 * OverlayView container that the presented controller holds) to the window, and slides it into
 * place. dismiss slides it down by the window's height, and its completion calls takeDown, which
 * unlinks the pair and releases their views. The m_presented links form a chain that takeDown
 * walks from the deepest controller up, and that layoutPresentedViews follows downward. Animation
 * completions check weak copies of each controller's m_lifeToken before touching it.
 */
#include "PresentationController.h"

#include "Device.h"
#include "OverlayView.h"
#include "View.h"
#include "ViewController.h"
#include "Window.h"

#include <QDebug>

namespace ui {
namespace {

// A form-sheet style outside a pad idiom is shown full screen.
bool isFormSheet(const ViewController& presented) {
    return presented.modalPresentationStyle() == ModalPresentationStyle::FormSheet &&
           Device::current().userInterfaceIdiom() == UserInterfaceIdiom::Pad;
}

// Example: bounds 1024 x 768 and size 540 x 620 give the origin (242, 74).
QRectF centredIn(const QRectF& bounds, const QSizeF& size) {
    return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2,
                  size.width(), size.height());
}

} // namespace

QRectF PresentationController::finalFrame(const ViewController& presented, const QRectF& bounds) {
    if (!isFormSheet(presented))
        return bounds;
    // An empty preferred size falls back to 540 x 620; the result never exceeds the window. For
    // example, in a 1024 x 500 window the sheet becomes 540 x 500 at (242, 0).
    QSizeF size = presented.preferredContentSize();
    if (size.isEmpty())
        size = QSizeF(formSheetWidth, formSheetHeight);
    return centredIn(bounds, size.boundedTo(bounds.size()));
}

View* PresentationController::placeInWindow(ViewController& presented, Window& window,
                                            const QRectF& frame) {
    View* view = presented.view();
    // Full screen: the controller's own view goes into the window and is the view that moves.
    if (!isFormSheet(presented)) {
        view->setFrame(frame);
        window.addSubview(view);
        return view;
    }
    // The sheet takes the keys while it is in front, as any other overlay does: Escape
    // leaves it, and nothing beneath hears a key.
    auto holder = std::make_unique<OverlayView>(frame, Dimming::Clear, nullptr);
    holder->setEscapeHandler([&presented] { presented.escapeFromFormSheet(); });
    presented.m_formSheetContainer = std::move(holder);
    View* container = presented.m_formSheetContainer.get();
    view->setFrame(container->bounds());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    container->addSubview(view);
    window.addSubview(container);
    return container;
}

// Gives the same view that placeInWindow returned, for as long as the container exists.
View* PresentationController::movingView(ViewController& presented) {
    if (presented.m_formSheetContainer)
        return presented.m_formSheetContainer.get();
    return presented.view();
}

// A form sheet leaves the presenter visible, so the presenter gets no appearance transition.
bool PresentationController::coversPresenter(const ViewController& presented) {
    return !isFormSheet(presented);
}

void PresentationController::present(ViewController& presenter, ViewController* presented,
                                     bool animated, std::function<void()> completion) {
    Window* window = presenter.viewIfLoaded() ? presenter.viewIfLoaded()->window() : nullptr;
    // Refuses a null or self presentation, a controller already presented elsewhere, a presenter
    // already presenting one, or a presenter whose view is not in a window.
    if (!presented || presented == &presenter || presented->m_presenting || presenter.m_presented ||
        !window) {
        qWarning(
            "Attempt to present a view controller that cannot be presented here; nothing happens.");
        return;
    }
    presenter.m_presented = presented;
    presented->m_presenting = &presenter;
    const QRectF bounds = window->bounds();
    View* dimming = nullptr;
    if (isFormSheet(*presented)) {
        // The dimming view is added before the sheet so that it lies beneath it, and it starts
        // clear when animated.
        presented->m_dimmingView = std::make_unique<View>(bounds);
        dimming = presented->m_dimmingView.get();
        dimming->setBackgroundColor(Qt::black);
        dimming->setAlpha(animated ? 0.0 : dimmingAlpha);
        window->addSubview(dimming);
    }
    const QRectF frame = finalFrame(*presented, bounds);
    View* view = placeInWindow(*presented, *window, frame);
    // The view starts one window height lower; with a height of 768 and a final centre y of 384,
    // it starts at 1152, below the bottom edge.
    if (animated)
        view->setCenter(frame.center() + QPointF(0, bounds.height()));

    const bool covers = coversPresenter(*presented);
    if (covers)
        presenter.beginAppearanceTransition(false, animated);
    presented->beginAppearanceTransition(true, animated);
    const std::weak_ptr<int> presenterAlive = presenter.m_lifeToken;
    const std::weak_ptr<int> presentedAlive = presented->m_lifeToken;
    View::animateWithDuration(
        animated ? duration : 0.0,
        [&] {
            view->setCenter(frame.center());
            if (dimming)
                dimming->setAlpha(dimmingAlpha);
        },
        [&presenter, presented, covers, presenterAlive, presentedAlive,
         completion = std::move(completion)](bool) {
            if (!presentedAlive.expired())
                presented->endAppearanceTransition();
            if (covers && !presenterAlive.expired())
                presenter.endAppearanceTransition();
            if (completion)
                completion();
        });
}

void PresentationController::dismiss(ViewController& presenter, bool animated,
                                     std::function<void()> completion) {
    ViewController* presented = presenter.m_presented;
    // A second dismissal while one is running is ignored, and its completion is never called.
    if (!presented || presented->m_beingDismissed)
        return;
    // Anything the presented controller itself presents is removed at once first, without
    // animation or reports.
    if (presented->m_presented)
        takeDown(*presented);
    presented->m_beingDismissed = true;
    // Keys typed while the sheet slides away reach what is beneath.
    if (auto* holder = dynamic_cast<OverlayView*>(presented->m_formSheetContainer.get()))
        holder->setClosing();
    const bool covers = coversPresenter(*presented);
    presented->beginAppearanceTransition(false, animated);
    if (covers)
        presenter.beginAppearanceTransition(true, animated);
    View* view = movingView(*presented);
    View* dimming = presented->m_dimmingView.get();
    // The slide distance is the window's height, or the view's own height when it is no longer in
    // a window.
    const double height =
        view->window() ? view->window()->bounds().height() : view->frame().height();
    const std::weak_ptr<int> presenterAlive = presenter.m_lifeToken;
    const std::weak_ptr<int> presentedAlive = presented->m_lifeToken;
    View::animateWithDuration(
        animated ? duration : 0.0,
        [&] {
            view->setCenter(view->center() + QPointF(0, height));
            if (dimming)
                dimming->setAlpha(0.0);
        },
        [&presenter, presented, covers, presenterAlive, presentedAlive,
         completion = std::move(completion)](bool) {
            // takeDown and the appearance ends run only if both controllers still exist and are
            // still linked; an earlier takeDown leaves nothing to do.
            if (!presentedAlive.expired() && !presenterAlive.expired() &&
                presenter.m_presented == presented) {
                takeDown(presenter);
                presented->endAppearanceTransition();
                if (covers)
                    presenter.endAppearanceTransition();
            }
            if (completion)
                completion();
        });
}

// Removes the deepest presentation first, so that every controller in the chain is unlinked from
// the bottom up.
void PresentationController::takeDown(ViewController& presenter) {
    ViewController* presented = presenter.m_presented;
    if (!presented)
        return;
    if (presented->m_presented)
        takeDown(*presented);
    // For a form sheet the view leaves the container, and resetting the container and the dimming
    // view releases both.
    if (View* view = presented->viewIfLoaded())
        (void)view->removeFromSuperview();
    presented->m_formSheetContainer.reset();
    presented->m_dimmingView.reset();
    presented->m_presenting = nullptr;
    presented->m_beingDismissed = false;
    presenter.m_presented = nullptr;
}

void PresentationController::layoutPresentedViews(ViewController& root,
                                                  const QRectF& windowBounds) {
    for (ViewController* p = root.m_presented; p; p = p->m_presented) {
        if (p->m_dimmingView)
            p->m_dimmingView->setFrame(windowBounds);
        // Dimming views always follow the window, but a controller being dismissed keeps the
        // position its slide gives it.
        if (p->m_beingDismissed || !p->viewIfLoaded())
            continue;
        // A form sheet keeps the size it has now, which its controller may have set,
        // narrowed or lowered to fit the window.
        if (View* container = p->m_formSheetContainer.get())
            container->setFrame(centredIn(
                windowBounds, container->frame().size().boundedTo(windowBounds.size())));
        else
            p->view()->setFrame(windowBounds);
    }
}

} // namespace ui
