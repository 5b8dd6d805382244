#include "PresentationController.h"

#include "Device.h"
#include "View.h"
#include "ViewController.h"
#include "Window.h"

#include <QDebug>

namespace ui {
namespace {

bool isFormSheet(const ViewController& presented) {
    return presented.modalPresentationStyle() == ModalPresentationStyle::FormSheet &&
           Device::current().userInterfaceIdiom() == UserInterfaceIdiom::Pad;
}

} // namespace

QRectF PresentationController::finalFrame(const ViewController& presented, const QRectF& bounds) {
    if (!isFormSheet(presented))
        return bounds;
    const double w = std::min(formSheetWidth, bounds.width());
    const double h = std::min(formSheetHeight, bounds.height());
    return QRectF(bounds.center().x() - w / 2, bounds.center().y() - h / 2, w, h);
}

bool PresentationController::coversPresenter(const ViewController& presented) {
    return !isFormSheet(presented);
}

void PresentationController::present(ViewController& presenter, ViewController* presented,
                                     bool animated, std::function<void()> completion) {
    Window* window = presenter.viewIfLoaded() ? presenter.viewIfLoaded()->window() : nullptr;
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
        presented->m_dimmingView = std::make_unique<View>(bounds);
        dimming = presented->m_dimmingView.get();
        dimming->setBackgroundColor(Qt::black);
        dimming->setAlpha(animated ? 0.0 : dimmingAlpha);
        window->addSubview(dimming);
    }
    View* view = presented->view();
    const QRectF frame = finalFrame(*presented, bounds);
    view->setFrame(frame);
    if (animated)
        view->setCenter(frame.center() + QPointF(0, bounds.height()));
    window->addSubview(view);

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
    if (!presented || presented->m_beingDismissed)
        return;
    if (presented->m_presented)
        takeDown(*presented);
    presented->m_beingDismissed = true;
    const bool covers = coversPresenter(*presented);
    presented->beginAppearanceTransition(false, animated);
    if (covers)
        presenter.beginAppearanceTransition(true, animated);
    View* view = presented->view();
    View* dimming = presented->m_dimmingView.get();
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

void PresentationController::takeDown(ViewController& presenter) {
    ViewController* presented = presenter.m_presented;
    if (!presented)
        return;
    if (presented->m_presented)
        takeDown(*presented);
    if (View* view = presented->viewIfLoaded())
        (void)view->removeFromSuperview();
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
        if (View* view = p->viewIfLoaded(); view && !p->m_beingDismissed)
            view->setFrame(finalFrame(*p, windowBounds));
    }
}

} // namespace ui
