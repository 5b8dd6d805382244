/*
 * Keeps a stack of screens in which only the top one is a child controller, while the screens
 * under it sit in m_below as owned pointers. Push, pop and setViewControllers each rearrange that
 * split and hand the new top to transition. transition rebuilds the bar from the stack, places the
 * incoming view, and then either finishes at once or finishes in an animation completion.
 * m_transitioning turns away further changes until finishTransition clears it, and appearance
 * begin calls are always matched by end calls there.
 */
#include "NavigationController.h"

#include "NavigationBar.h"
#include "NavigationControllerDelegate.h"
#include "Screen.h"
#include "View.h"

#include <QDebug>

namespace ui {

NavigationController::NavigationController() = default;

NavigationController::NavigationController(std::unique_ptr<ViewController> root) {
    pushViewController(std::move(root), false);
}

NavigationController::~NavigationController() {
    // Dropping the token expires every weak copy held by a pending animation completion, so a
    // completion that arrives after destruction skips finishTransition.
    m_lifeToken.reset();
}

void NavigationController::loadView() {
    auto root = std::make_unique<View>(Screen::main().bounds());
    root->setBackgroundColor(Qt::white);
    root->setClipsToBounds(true);
    m_bar = root->addSubview(std::make_unique<NavigationBar>(
        QRectF(0, 0, root->bounds().width(), NavigationBar::height)));
    // The back button pops with animation; a tap with one screen left or during a change does
    // nothing, because popViewControllerAnimated ignores it.
    m_bar->setBackHandler([this] { popViewControllerAnimated(true); });
    setView(std::move(root));
    // Screens pushed before the view loaded, such as the root from the constructor, found m_bar
    // null and left the bar unset, so the bar is filled here.
    refreshBar();
    if (m_top) {
        m_top->view()->setFrame(contentFrame());
        // Index 0 keeps the top screen's view beneath the bar.
        view()->insertSubviewAtIndex(m_top->view(), 0);
    }
}

NavigationBar* NavigationController::navigationBar() {
    (void)view();
    return m_bar;
}

std::vector<ViewController*> NavigationController::viewControllers() const {
    // Bottom to top: the screens under the top in order, then m_top last; an empty stack gives an
    // empty vector.
    std::vector<ViewController*> stack;
    for (const auto& below : m_below)
        stack.push_back(below.get());
    if (m_top)
        stack.push_back(m_top);
    return stack;
}

NavigationController* NavigationController::of(const ViewController& controller) {
    // The search starts at the parent, so the nearest navigation controller above the given one is
    // returned, never the controller itself.
    for (ViewController* parent = controller.parentViewController(); parent;
         parent = parent->parentViewController())
        if (auto* navigation = dynamic_cast<NavigationController*>(parent))
            return navigation;
    return nullptr;
}

QRectF NavigationController::contentFrame() {
    const QRectF b = view()->bounds();
    // Example: bounds 320×480 give (0, 44, 320, 436); a height under 44 gives a height of 0 rather
    // than a negative one.
    return {0, NavigationBar::height, b.width(), std::max(0.0, b.height() - NavigationBar::height)};
}

bool NavigationController::isOnScreen() const {
    return isVisible() && viewIfLoaded() && viewIfLoaded()->window();
}

void NavigationController::refreshBar() {
    if (!m_bar)
        return;
    std::vector<std::unique_ptr<NavigationItem>> items;
    for (ViewController* controller : viewControllers())
        items.push_back(std::make_unique<NavigationItem>(controller->title()));
    m_bar->setItems(std::move(items), false);
}

void NavigationController::viewWillLayoutSubviews() {
    const QRectF b = view()->bounds();
    m_bar->setFrame(QRectF(0, 0, b.width(), NavigationBar::height));
    // While an animation moves the top view, resetting its frame here would make it jump to the
    // end position.
    if (m_top && !m_transitioning)
        m_top->view()->setFrame(contentFrame());
}

void NavigationController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (m_delegate && m_top)
        m_delegate->navigationControllerWillShowViewControllerAnimated(*this, *m_top, animated);
}

void NavigationController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // The top screen has appeared before the delegate hears it was shown.
    if (m_top)
        m_top->endAppearanceTransition();
    if (m_delegate && m_top)
        m_delegate->navigationControllerDidShowViewControllerAnimated(*this, *m_top, animated);
}

void NavigationController::setViewControllers(
    std::vector<std::unique_ptr<ViewController>> controllers, bool animated) {
    // Nulls are removed first, so a list of only nulls counts as empty and is ignored like a
    // change requested mid-transition.
    std::erase(controllers, nullptr);
    if (controllers.empty() || m_transitioning)
        return;
    std::unique_ptr<ViewController> leaving =
        m_top ? m_top->removeFromParentViewController() : nullptr;
    // Clearing m_below destroys the old lower screens; the last controller given becomes the top
    // and the rest go beneath it in the given order.
    m_below.clear();
    std::unique_ptr<ViewController> top = std::move(controllers.back());
    controllers.pop_back();
    m_below = std::move(controllers);
    m_top = nullptr;
    // The old top is taken down at once, without animation, and is destroyed when this function
    // returns.
    if (leaving && leaving->viewIfLoaded())
        leaving->beginAppearanceTransition(false, false);
    if (leaving && leaving->viewIfLoaded())
        (void)leaving->viewIfLoaded()->removeFromSuperview();
    if (leaving)
        leaving->endAppearanceTransition();
    transition(std::move(top), Direction::Push, animated);
}

void NavigationController::pushViewController(std::unique_ptr<ViewController> controller,
                                              bool animated) {
    if (!controller || m_transitioning) {
        // The rejected controller is destroyed when it goes out of scope here.
        qWarning("A screen was pushed while another change was under way; it is dropped.");
        return;
    }
    if (m_top)
        m_below.push_back(m_top->removeFromParentViewController());
    transition(std::move(controller), Direction::Push, animated);
}

void NavigationController::popViewControllerAnimated(bool animated) {
    if (m_below.empty() || m_transitioning)
        return;
    // The screen just below becomes the top; the old top is detached inside transition.
    std::unique_ptr<ViewController> incoming = std::move(m_below.back());
    m_below.pop_back();
    transition(std::move(incoming), Direction::Pop, animated);
}

void NavigationController::transition(std::unique_ptr<ViewController> incomingOwned,
                                      Direction direction, bool animated) {
    // On a push the old top already sits in m_below; on a pop it leaves with this change.
    ViewController* outgoing =
        direction == Direction::Push ? (m_below.empty() ? nullptr : m_below.back().get()) : m_top;
    // On a pop the old top is detached now, and `leaving` keeps it alive through the animation
    // until finishTransition.
    std::unique_ptr<ViewController> leaving =
        direction == Direction::Pop ? m_top->removeFromParentViewController() : nullptr;
    ViewController* incoming = addChildViewController(std::move(incomingOwned));
    m_top = incoming;
    refreshBar();
    // Without a loaded view only the stack and the bar change; loadView later places m_top's view.
    if (!isViewLoaded())
        return;
    const bool onScreen = isOnScreen();
    // Animation, appearance calls and delegate reports happen only when the controller is on
    // screen.
    animated = animated && onScreen;
    if (m_delegate && onScreen)
        m_delegate->navigationControllerWillShowViewControllerAnimated(*this, *incoming, animated);
    if (onScreen) {
        if (outgoing)
            outgoing->beginAppearanceTransition(false, animated);
        incoming->beginAppearanceTransition(true, animated);
    }
    const QRectF frame = contentFrame();
    const double w = frame.width();
    View* inView = incoming->view();
    View* outView = outgoing ? outgoing->viewIfLoaded() : nullptr;
    View::performWithoutAnimation([&] {
        // Start positions: a push starts one width to the right and a pop a third of a width to
        // the left; with w = 320, that is x = 320 or x ≈ -106.7.
        inView->setFrame(animated ? frame.translated(direction == Direction::Push ? w : -w / 3, 0)
                                  : frame);
    });
    // A push puts the new view above the others so it slides over the old one; a pop puts it at
    // the back, under the outgoing view that slides off.
    view()->insertSubviewAtIndex(inView,
                                 direction == Direction::Push ? view()->subviews().size() : 0);
    // The bar is raised again so that neither screen covers it.
    view()->bringSubviewToFront(m_bar);
    if (!animated) {
        finishTransition(incoming, std::move(leaving), onScreen, false);
        return;
    }
    m_transitioning = true;
    const std::weak_ptr<int> alive = m_lifeToken;
    // The shared handle lets the completion closure be copied while it still owns the leaving
    // screen.
    auto held = std::make_shared<std::unique_ptr<ViewController>>(std::move(leaving));
    View::animateWithDuration(
        transitionDuration,
        [&] {
            inView->setFrame(frame);
            if (outView)
                outView->setFrame(frame.translated(direction == Direction::Push ? -w / 3 : w, 0));
        },
        [this, alive, incoming, held, onScreen](bool) {
            // If the controller is gone, finishTransition is skipped; `held` still frees the
            // leaving screen when the closure is released.
            if (!alive.expired())
                finishTransition(incoming, std::move(*held), onScreen, true);
        });
}

void NavigationController::finishTransition(ViewController* incoming,
                                            std::unique_ptr<ViewController> leaving, bool onScreen,
                                            bool animated) {
    m_transitioning = false;
    // On a pop the outgoing screen is the leaving one; on a push it is the screen now under the
    // top, which stays on the stack with its view detached.
    ViewController* outgoing =
        leaving ? leaving.get() : (m_below.empty() ? nullptr : m_below.back().get());
    if (outgoing && outgoing->viewIfLoaded() && outgoing != incoming)
        (void)outgoing->viewIfLoaded()->removeFromSuperview();
    // End calls and did-show run only when the change began on screen, matching the begin calls in
    // transition.
    if (onScreen) {
        if (outgoing && outgoing != incoming)
            outgoing->endAppearanceTransition();
        incoming->endAppearanceTransition();
        if (m_delegate)
            m_delegate->navigationControllerDidShowViewControllerAnimated(*this, *incoming,
                                                                          animated);
    }
}

} // namespace ui
