/*
 * Gives a controller its lifecycle: the view is made lazily on first access through loadView and
 * viewDidLoad, and released again under memory pressure when it sits in no window. Appearance is a
 * four-state machine (Disappeared, Appearing, Appeared, Disappearing) driven by begin/end pairs
 * that recurse into the children, so each beginAppearanceTransition needs a matching
 * endAppearanceTransition. Children are owned by the parent through unique_ptrs. Modal
 * presentation is handed to PresentationController, and rotation to Application and the key
 * window.
 */
#include "ViewController.h"

#include "Application.h"
#include "Device.h"
#include "PresentationController.h"
#include "Screen.h"
#include "View.h"
#include "Window.h"

#include <algorithm>

namespace ui {

ViewController::ViewController() = default;

// Presentations on either side are taken down while this controller is still whole, before its
// children and its view go with the members.
ViewController::~ViewController() {
    // takeDown is always given the presenting side: this controller when it presents one, its
    // presenter when it is itself presented.
    if (m_presented)
        PresentationController::takeDown(*this);
    if (m_presenting)
        PresentationController::takeDown(*m_presenting);
    m_children.clear();
    if (m_view)
        m_view->setViewController(nullptr);
}

View* ViewController::view() {
    if (!m_view) {
        // loadView is virtual; when an override sets no view, the base version is called directly,
        // so viewDidLoad runs once with a view in place.
        loadView();
        if (!m_view) // a loadView that made nothing still leaves a view
            ViewController::loadView();
        viewDidLoad();
    }
    return m_view.get();
}

// The old view is unlinked before it is released. Passing null leaves no view, so the next view()
// call loads one afresh.
void ViewController::setView(std::unique_ptr<View> view) {
    if (m_view)
        m_view->setViewController(nullptr);
    m_view = std::move(view);
    if (m_view)
        m_view->setViewController(this);
}

void ViewController::loadView() {
    setView(std::make_unique<View>(Screen::main().bounds()));
}

void ViewController::didReceiveMemoryWarning() {
    // Only a view in no window is dropped. It is first detached from any superview so no tree
    // keeps a pointer to it; the next view() call loads it again and viewDidLoad runs again.
    if (m_view && !m_view->window()) {
        (void)m_view->removeFromSuperview();
        setView(nullptr);
        viewDidUnload();
    }
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    const Appearance target = appearing ? Appearance::Appearing : Appearance::Disappearing;
    // A repeated begin in the same direction is ignored: begin(true) while Appearing or Appeared
    // returns before viewWillAppear runs twice. A begin in the opposite direction mid-transition
    // is accepted and reverses it.
    if ((appearing &&
         (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)) ||
        (!appearing &&
         (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)))
        return;
    // Loading the view here lets viewWillAppear rely on it.
    if (appearing)
        (void)view();
    m_appearance = target;
    // Kept for the did-callback that endAppearanceTransition sends later.
    m_appearanceAnimated = animated;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    // A parent's will-callback runs before those of its children.
    for (ViewController* child : childViewControllers())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    // An end with no pending begin does nothing and is not passed to the children.
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        return;
    }
    for (ViewController* child : childViewControllers())
        child->endAppearanceTransition();
}

ViewController* ViewController::addChildViewController(std::unique_ptr<ViewController> child) {
    if (!child)
        return nullptr;
    // Only the parent link and ownership change here; no appearance callbacks are sent to the
    // child.
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

std::unique_ptr<ViewController> ViewController::removeFromParentViewController() {
    if (!m_parent)
        return nullptr;
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // The unique_ptr is moved out before the erase, so the controller survives it and ownership
    // passes to the caller.
    std::unique_ptr<ViewController> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

// A snapshot of raw pointers; ownership stays with m_children.
std::vector<ViewController*> ViewController::childViewControllers() const {
    std::vector<ViewController*> children;
    for (const auto& child : m_children)
        children.push_back(child.get());
    return children;
}

void ViewController::presentViewController(ViewController* controller, bool animated,
                                           std::function<void()> completion) {
    PresentationController::present(*this, controller, animated, std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated,
                                                   std::function<void()> completion) {
    // Dismissal always goes through the presenting side: the presented controller passes the
    // request to its presenter.
    if (m_presented)
        PresentationController::dismiss(*this, animated, std::move(completion));
    else if (m_presenting)
        PresentationController::dismiss(*m_presenting, animated, std::move(completion));
}

InterfaceOrientation ViewController::interfaceOrientation() const {
    return Application::shared().controllerOrientation();
}

InterfaceOrientationMask ViewController::supportedInterfaceOrientations() const {
    // For example, on a pad all four orientations are allowed; elsewhere upside-down portrait is
    // left out.
    return Device::current().userInterfaceIdiom() == UserInterfaceIdiom::Pad
               ? orientationMaskAll
               : orientationMaskAllButUpsideDown;
}

bool ViewController::shouldAutorotateToInterfaceOrientation(
    InterfaceOrientation orientation) const {
    // On a non-pad device, PortraitUpsideDown finds no bit in the mask and gives false.
    return (supportedInterfaceOrientations() & maskOf(orientation)) != 0;
}

void ViewController::willRotateToInterfaceOrientationDuration(InterfaceOrientation orientation,
                                                              double duration) {
    // These base hooks only forward to the children, so an override that skips the base call stops
    // the report there.
    for (ViewController* child : childViewControllers())
        child->willRotateToInterfaceOrientationDuration(orientation, duration);
}

void ViewController::willAnimateRotationToInterfaceOrientationDuration(
    InterfaceOrientation orientation, double duration) {
    for (ViewController* child : childViewControllers())
        child->willAnimateRotationToInterfaceOrientationDuration(orientation, duration);
}

void ViewController::didRotateFromInterfaceOrientation(InterfaceOrientation fromOrientation) {
    for (ViewController* child : childViewControllers())
        child->didRotateFromInterfaceOrientation(fromOrientation);
}

void ViewController::viewWillTransitionToSizeWithTransitionCoordinator(
    const QSizeF& size, TransitionCoordinator& coordinator) {
    for (ViewController* child : childViewControllers())
        child->viewWillTransitionToSizeWithTransitionCoordinator(size, coordinator);
    // A presented controller hears of the new size after the children.
    if (m_presented)
        m_presented->viewWillTransitionToSizeWithTransitionCoordinator(size, coordinator);
}

void ViewController::attemptRotationToDeviceOrientation() {
    if (Window* window = Application::shared().keyWindow())
        window->attemptRotationToDeviceOrientation();
}

Responder* ViewController::nextResponder() const {
    // The chain goes to the view's superview while the view is in a tree, otherwise to the parent
    // controller, which is null at the root.
    if (m_view && m_view->superview())
        return m_view->superview();
    return m_parent;
}

} // namespace ui
