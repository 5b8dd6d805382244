/*
 * Keeps a view's geometry and look in a layer state, passes each changed animatable property
 * through the shared Animator so it can animate, and asks the window to redraw. Views form a tree:
 * the subview list gives drawing and hit-test order, while separate storage owns the subviews
 * handed over as unique_ptr. The frame is derived from bounds, anchor point, position and
 * transform, and point and rectangle conversions go through window space using the composed
 * transforms. Setters ignore non-finite input, and layout runs top-down through layoutIfNeeded.
 */
#include "View.h"

#include "Animator.h"
#include "GestureRecognizer.h"
#include "Touch.h"
#include "ViewController.h"
#include "Window.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// The setters use these to ignore NaN or infinite input rather than store it.
bool finite(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool finite(const QRectF& r) {
    return finite(r.topLeft()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

bool finite(const QTransform& t) {
    for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

View::View() = default;

View::View(const QRectF& frame) {
    setFrame(frame);
}

View::~View() {
    // Animations and touches drop their references to this view before anything else is torn down.
    Animator::shared().removeAllAnimations(*this);
    Touch::viewDestroyed(this);
    if (isFirstResponder())
        (void)resignFirstResponder();
    for (auto& recognizer : m_gestureRecognizers)
        recognizer->setView(nullptr);
    // Each subview's back pointer is cleared before the owned subviews are destroyed, so their
    // destructors find no superview and do not call back into this view.
    for (View* subview : m_subviews)
        subview->m_superview = nullptr;
    m_subviews.clear();
    m_ownedSubviews.clear();
    if (m_superview)
        (void)m_superview->detachSubview(this);
}

void View::changeLayer(LayerProperty property, const AnimatableValue& value) {
    const AnimatableValue old = AnimatableValues::get(m_layer, property);
    // An equal value returns early: no animation is captured and no redraw is asked for.
    if (old == value)
        return;
    // The Animator sees the old and new value before the model value is set.
    Animator::shared().captureChange(*this, property, old, value);
    AnimatableValues::set(m_layer, property, value);
    setNeedsDisplay();
}

void View::setBounds(const QRectF& bounds) {
    // Negative or non-finite bounds are ignored.
    if (!finite(bounds) || bounds.width() < 0 || bounds.height() < 0)
        return;
    const QSizeF oldSize = m_layer.bounds.size();
    changeLayer(LayerProperty::Bounds, bounds);
    // Only a change of size marks layout and resizes subviews; moving the origin from (0,0) to
    // (10,0) at the same size just records the change.
    if (bounds.size() != oldSize) {
        m_needsLayout = true;
        boundsSizeChanged();
        if (m_autoresizesSubviews)
            resizeSubviews(oldSize);
    }
}

void View::resizeSubviews(const QSizeF& oldSize) {
    // The loop runs over a copy so a subview that changes this view's subview list during its
    // resize does not break it.
    const std::vector<View*> subviews = m_subviews;
    for (View* subview : subviews) {
        if (subview->m_autoresizingMask != AutoresizingNone)
            subview->setFrame(Autoresizing::resizedFrame(
                subview->frame(), subview->m_autoresizingMask, oldSize, m_layer.bounds.size()));
    }
}

void View::setCenter(const QPointF& center) {
    if (finite(center))
        changeLayer(LayerProperty::Position, center);
}

void View::setAnchorPoint(const QPointF& anchorPoint) {
    // Written directly, not through the Animator, so the anchor point never animates; the position
    // stays, so the view shifts on screen unless moveAnchorPoint is used.
    if (finite(anchorPoint) && anchorPoint != m_layer.anchorPoint) {
        m_layer.anchorPoint = anchorPoint;
        setNeedsDisplay();
    }
}

void View::moveAnchorPoint(const QPointF& anchorPoint) {
    // The position moves by the difference of the two anchor points as the transform
    // maps them.
    const QSizeF size = bounds().size();
    // With 100x50 bounds, an identity transform and the anchor going from (0.5,0.5) to (0,0): to
    // is (0,0), from is (50,25), so the center moves by (-50,-25) and the view stays where it was.
    const QPointF to(size.width() * anchorPoint.x(), size.height() * anchorPoint.y());
    const QPointF from(size.width() * m_layer.anchorPoint.x(),
                       size.height() * m_layer.anchorPoint.y());
    const QTransform& t = transform();
    setCenter(t.map(to) + (center() - t.map(from)));
    setAnchorPoint(anchorPoint);
}

void View::setTransform(const QTransform& transform) {
    if (finite(transform))
        changeLayer(LayerProperty::Transform, transform);
}

void View::setTransform3DScale(double sx, double sy, double /*sz*/) {
    // The z scale is dropped and the whole transform is replaced by a 2D scale.
    setTransform(QTransform::fromScale(sx, sy));
}

QRectF View::frame() const {
    // The frame is the bounding box of the bounds after the transform to superview space.
    return toSuperviewTransform().mapRect(m_layer.bounds);
}

void View::setFrame(const QRectF& frame) {
    if (!finite(frame) || frame.width() < 0 || frame.height() < 0)
        return;
    const QTransform& t = m_layer.transform;
    QSizeF size = frame.size();
    // With scale 2 and a 200x100 frame: a=d=2, det=4, size (100,50). With a quarter turn: a=d=0,
    // b=c=1, det=-1, so width and height trade places. A near-singular matrix keeps the current
    // bounds size.
    if (!t.isIdentity()) {
        // Solve for the size whose transformed bounding box is the frame's size.
        const double a = std::abs(t.m11()), b = std::abs(t.m12()), c = std::abs(t.m21()),
                     d = std::abs(t.m22());
        const double det = a * d - b * c;
        if (std::abs(det) < 1e-12)
            size = m_layer.bounds.size();
        else
            size = QSizeF((frame.width() * d - frame.height() * c) / det,
                          (frame.height() * a - frame.width() * b) / det);
    }
    setBounds(QRectF(m_layer.bounds.topLeft(), size));
    // The position is the anchor point inside the frame: frame (10,20,100,50) with anchor
    // (0.5,0.5) gives (60,45).
    setCenter(frame.topLeft() + QPointF(m_layer.anchorPoint.x() * frame.width(),
                                        m_layer.anchorPoint.y() * frame.height()));
}

void View::setAlpha(double alpha) {
    // Out-of-range values are clamped, so 1.5 is stored as 1.
    if (std::isfinite(alpha))
        changeLayer(LayerProperty::Alpha, std::clamp(alpha, 0.0, 1.0));
}

void View::setBackgroundColor(const QColor& color) {
    changeLayer(LayerProperty::BackgroundColor, color);
}

void View::setHidden(bool hidden) {
    // Hidden, clipping and corner radius are stored directly, so they change at once and never
    // animate.
    if (hidden != m_hidden) {
        m_hidden = hidden;
        setNeedsDisplay();
    }
}

void View::setClipsToBounds(bool clips) {
    if (clips != m_clipsToBounds) {
        m_clipsToBounds = clips;
        setNeedsDisplay();
    }
}

void View::setCornerRadius(double radius) {
    if (std::isfinite(radius) && radius != m_cornerRadius) {
        m_cornerRadius = radius;
        setNeedsDisplay();
    }
}

LayerState View::presentationState() const {
    return Animator::shared().presentationState(*this);
}

void View::removeAllAnimations() {
    Animator::shared().removeAllAnimations(*this);
    setNeedsDisplay();
}

void View::insertOwned(std::unique_ptr<View> view, std::size_t index) {
    // Null or the view itself is ignored; otherwise this view takes ownership.
    if (!view || view.get() == this)
        return;
    View* raw = view.get();
    insertAt(raw, index, std::move(view));
}

void View::addSubview(View* view) {
    insertSubviewAtIndex(view, m_subviews.size());
}

void View::insertSubviewAtIndex(View* view, std::size_t index) {
    // Null, the view itself, or any ancestor of this view is refused, which keeps the tree free of
    // cycles.
    if (!view || view == this || isDescendantOfView(view))
        return;
    std::unique_ptr<View> owned;
    // Moving from another superview carries ownership along: owned there means owned here, unowned
    // stays unowned.
    if (view->m_superview)
        owned = view->m_superview->detachSubview(view);
    insertAt(view, index, std::move(owned));
}

void View::insertAt(View* view, std::size_t index, std::unique_ptr<View> owned) {
    // An index past the end appends: index 10 with three subviews inserts at 3.
    m_subviews.insert(
        m_subviews.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_subviews.size())), view);
    if (owned)
        m_ownedSubviews.push_back(std::move(owned));
    view->m_superview = this;
    setNeedsDisplay();
}

// Returns ownership when this view held it and nullptr otherwise, leaving the caller to keep or
// drop it.
std::unique_ptr<View> View::detachSubview(View* view) {
    std::erase(m_subviews, view);
    view->m_superview = nullptr;
    setNeedsDisplay();
    auto it = std::find_if(m_ownedSubviews.begin(), m_ownedSubviews.end(),
                           [view](const auto& p) { return p.get() == view; });
    if (it == m_ownedSubviews.end())
        return nullptr;
    std::unique_ptr<View> owned = std::move(*it);
    m_ownedSubviews.erase(it);
    return owned;
}

std::unique_ptr<View> View::removeFromSuperview() {
    if (!m_superview)
        return nullptr;
    // A focused view taken off with its container (a closed popover's text box) must
    // not keep taking the keys.
    if (auto* first = dynamic_cast<View*>(Responder::currentFirstResponder());
        first && first->isDescendantOfView(this))
        (void)first->resignFirstResponder();
    return m_superview->detachSubview(this);
}

// The last subview is drawn on top and hit-tested first; a view that is not a subview is ignored.
void View::bringSubviewToFront(View* view) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (it != m_subviews.end()) {
        m_subviews.erase(it);
        m_subviews.push_back(view);
        setNeedsDisplay();
    }
}

void View::sendSubviewToBack(View* view) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (it != m_subviews.end()) {
        m_subviews.erase(it);
        m_subviews.insert(m_subviews.begin(), view);
        setNeedsDisplay();
    }
}

bool View::isDescendantOfView(const View* view) const {
    for (const View* v = this; v; v = v->m_superview)
        if (v == view)
            return true;
    return false;
}

Window* View::window() const {
    const View* root = this;
    // The root is found by walking up; the result is null unless that root is a Window.
    while (root->m_superview)
        root = root->m_superview;
    return dynamic_cast<Window*>(const_cast<View*>(root));
}

QTransform View::toSuperviewTransform() const {
    // Maps bounds coordinates to the superview: moves the anchor to the origin, applies the
    // transform, then moves to the position. Bounds (0,0,100,50), anchor (0.5,0.5), identity,
    // position (60,45) maps (0,0) to (10,20).
    const QRectF& b = m_layer.bounds;
    const QPointF anchor(b.x() + m_layer.anchorPoint.x() * b.width(),
                         b.y() + m_layer.anchorPoint.y() * b.height());
    return QTransform::fromTranslate(-anchor.x(), -anchor.y()) * m_layer.transform *
           QTransform::fromTranslate(m_layer.position.x(), m_layer.position.y());
}

QTransform View::toWindowTransform() const {
    // A view without a superview counts as window space, so the root's own transform is never
    // applied.
    if (!m_superview)
        return {};
    return toSuperviewTransform() * m_superview->toWindowTransform();
}

QPointF View::convertPointToView(const QPointF& point, const View* view) const {
    const QPointF inWindow = toWindowTransform().map(point);
    return view ? view->convertPointFromView(inWindow, nullptr) : inWindow;
}

std::optional<QTransform> View::fromWindowTransform() const {
    bool invertible = false;
    const QTransform inverse = toWindowTransform().inverted(&invertible);
    return invertible ? std::optional<QTransform>(inverse) : std::nullopt;
}

QPointF View::convertPointFromView(const QPointF& point, const View* view) const {
    const QPointF inWindow = view ? view->convertPointToView(point, nullptr) : point;
    const std::optional<QTransform> inverse = fromWindowTransform();
    // A singular transform on the chain yields NaN, which pointInsideWithEvent rejects, so hit
    // tests pass such views by.
    return inverse ? inverse->map(inWindow) : QPointF(NAN, NAN);
}

QRectF View::convertRectToView(const QRectF& rect, const View* view) const {
    const QRectF inWindow = toWindowTransform().mapRect(rect);
    return view ? view->convertRectFromView(inWindow, nullptr) : inWindow;
}

QRectF View::convertRectFromView(const QRectF& rect, const View* view) const {
    const QRectF inWindow = view ? view->convertRectToView(rect, nullptr) : rect;
    const std::optional<QTransform> inverse = fromWindowTransform();
    return inverse ? inverse->mapRect(inWindow) : QRectF();
}

View* View::hitTestWithEvent(const QPointF& point, const Event* event) {
    // Hidden, non-interactive or nearly transparent views (alpha below 0.01) and points outside
    // the bounds give no hit.
    if (m_hidden || !m_userInteractionEnabled || m_layer.alpha < 0.01 ||
        !pointInsideWithEvent(point, event))
        return nullptr;
    // Subviews are tried front to back; this view is the hit only when none of them claims the
    // point.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        View* subview = *it;
        if (View* hit =
                subview->hitTestWithEvent(subview->convertPointFromView(point, this), event))
            return hit;
    }
    return this;
}

bool View::pointInsideWithEvent(const QPointF& point, const Event*) const {
    return finite(point) && m_layer.bounds.contains(point);
}

void View::draw(QPainter&) const {}

void View::setNeedsDisplay() {
    // A view outside any window requests nothing.
    if (Window* w = window())
        w->requestDisplay();
}

void View::setNeedsLayout() {
    m_needsLayout = true;
    setNeedsDisplay();
}

void View::layoutIfNeeded() {
    if (m_needsLayout) {
        // The flag is cleared before layoutSubviews, so a request made during it is kept for the
        // next pass; parents lay out before their subviews.
        m_needsLayout = false;
        if (m_viewController)
            m_viewController->viewWillLayoutSubviews();
        layoutSubviews();
        if (m_viewController)
            m_viewController->viewDidLayoutSubviews();
    }
    const std::vector<View*> subviews = m_subviews;
    for (View* subview : subviews)
        subview->layoutIfNeeded();
}

QSizeF View::sizeThatFits(const QSizeF&) const {
    // Returning the current size makes sizeToFit leave the bounds as they are.
    return m_layer.bounds.size();
}

void View::sizeToFit() {
    const QSizeF size = sizeThatFits(m_layer.bounds.size());
    setBounds(QRectF(m_layer.bounds.topLeft(), size));
}

void View::addGestureRecognizer(std::unique_ptr<GestureRecognizer> recognizer) {
    // The recognizer gets a back pointer and the view owns it from here on.
    recognizer->setView(this);
    m_gestureRecognizers.push_back(std::move(recognizer));
}

Responder* View::nextResponder() const {
    // The controller is next only for its own root view; every other view passes to its superview.
    if (m_viewController && m_viewController->viewIfLoaded() == this)
        return m_viewController;
    return m_superview;
}

void View::animateWithDuration(double duration, const std::function<void()>& changes,
                               std::function<void(bool)> completion) {
    Animator::shared().animate(duration, 0.0, AnimationOptions{}, changes, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, AnimationOptions options,
                               const std::function<void()>& changes,
                               std::function<void(bool)> completion) {
    Animator::shared().animate(duration, delay, options, changes, std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& changes) {
    Animator::shared().performWithoutAnimation(changes);
}

void View::beginAnimations(std::optional<std::string> identifier, void* context) {
    Animator::shared().beginAnimations(std::move(identifier), context);
}

void View::setAnimationDuration(double duration) {
    // These setters change the block the Animator is building between beginAnimations and
    // commitAnimations.
    Animator::shared().pending().duration = duration;
}
void View::setAnimationDelay(double delay) {
    Animator::shared().pending().delay = delay;
}
void View::setAnimationCurve(AnimationCurve curve) {
    Animator::shared().pending().options.curve = curve;
}

void View::setAnimationBeginsFromCurrentState(bool fromCurrentState) {
    Animator::shared().pending().options.start =
        fromCurrentState ? AnimationStart::FromCurrentState : AnimationStart::FromModelValue;
}

void View::setAnimationDelegate(AnimationDelegate* delegate) {
    Animator::shared().pending().delegate = delegate;
}
void View::commitAnimations() {
    Animator::shared().commitAnimations();
}

} // namespace ui
