/*
 * Moves a side panel and its tab together along x, between a closed and an open position, by
 * dragging and by animated moves. touchesBeganWithEvent arms the drag. Each touchesMovedWithEvent
 * clamps the panel's centre to the range and records the last change in x and how long it took. On
 * release, finishTouch picks an end from that record, and animateTo moves both views there with
 * interaction off until animationDidStopFinishedContext turns it back on and tells the observers
 * which end was reached. Scaling gives the panel one transform and the tab its scale, and the
 * range and offset getters map through that transform.
 */
#include "ViewTab.h"

#include "ScreenSize.h"
#include "ViewTabObserver.h"

#include "RunLoop.h"
#include "Screen.h"
#include "Touch.h"

#include <algorithm>
#include <cmath>

namespace {

// Slower than this (seconds per point) the last movement decides the direction.
constexpr double slowMovement = 0.0017;
// Released this close to the end it left, the panel goes to the nearer end.
constexpr float leavingMargin = 25.0F;
// A release with no drag that finds the panel less than this many points from an end counts as a
// tap and sends the panel to the other end.
constexpr float tapMargin = 1.0F;
constexpr float tapDuration = 1.0F;
// Upper bound in seconds on every animated move, also used when the computed duration is not a
// number.
constexpr float longestMove = 1.0F;

} // namespace

ViewTab::ViewTab() {
    sharedInit();
}

ViewTab::ViewTab(const QRectF& frame) : ui::View(frame) {
    sharedInit();
}

ViewTab::~ViewTab() = default;

void ViewTab::sharedInit() {
    m_viewMaxX = 138;
    m_viewMinX = -92;
    m_currentTransform = QTransform();
    m_isScalingEnabled = true;
}

// The new panel keeps the tab where it is. The tab's spot is its own centre or, when a panel is
// already set, the old panel's centre taken back through the old panel's transform plus the stored
// offset. For example, with no old panel, a tab at (150, 40) and a new panel at (100, 300) give an
// offset of (50, -260).
void ViewTab::setContentView(ui::View* view) {
    QPointF tab = center();
    if (m_contentView)
        tab = m_contentView->transform().inverted().map(m_contentView->center()) + m_viewTabOffset;
    m_contentView = view;
    // A null view drops the panel but keeps the old offset.
    if (!view)
        return;
    m_viewTabOffset = tab - view->center();
    if (m_isScalingEnabled)
        view->setTransform(m_currentTransform);
}

void ViewTab::addViewTabObserver(ViewTabObserver* observer) {
    m_observers.push_back(observer);
}

double ViewTab::panelCenterY() const {
    return m_contentView ? m_contentView->center().y() : 0.0;
}

// The transform setScale builds has no shear and no x shift, so the mapped x is x times the
// horizontal scale. At 0.8, a stored maximum of 138 reads 110.4.
double ViewTab::effectiveX(double x) const {
    if (!m_isScalingEnabled)
        return x;
    return m_currentTransform.map(QPointF(x, panelCenterY())).x();
}

double ViewTab::viewMinX() const {
    return effectiveX(m_viewMinX);
}

double ViewTab::viewMaxX() const {
    return effectiveX(m_viewMaxX);
}

// The offset is mapped as a point, so its y also takes the transform's vertical shift.
QPointF ViewTab::viewTabOffset() const {
    return m_isScalingEnabled ? m_currentTransform.map(m_viewTabOffset) : m_viewTabOffset;
}

// Positions are panel centres, so half the panel's width comes off each bound. A 300-wide panel
// with 20 points visible and a fraction of 0.5 of a 1024 height gets -130 and 362. Both are stored
// unscaled.
void ViewTab::adjustMinAndMaxXToPercentOfScreenWhenOpenAndContentViewPointsVisibleWhenClosed(
    float fractionOfScreen, float pointsVisible) {
    const double half = m_contentView ? m_contentView->bounds().width() / 2 : 0.0;
    const double longSide = getScreenSize(ui::Screen::main()).height();
    m_viewMinX = pointsVisible - half;
    m_viewMaxX = fractionOfScreen * longSide - half;
}

// Only the diagonal is compared, so an unchanged scale returns before anything moves or snaps.
void ViewTab::setScale(const QPointF& scale) {
    if (m_currentTransform.m11() == scale.x() && m_currentTransform.m22() == scale.y())
        return;
    const double height = m_contentView ? m_contentView->bounds().height() : 0.0;
    // Scaled about its centre, the panel moves up by half the height it lost, so its top
    // edge stays where it was.
    m_currentTransform = QTransform(scale.x(), 0, 0, scale.y(), 0, -0.5 * (1 - scale.y()) * height);
    // At a y scale of 0.5 and a height of 400 the shift is -100. scaleUpdated then applies the
    // transform and snaps the panel.
    scaleUpdated();
}

void ViewTab::setIsScalingEnabled(bool enabled) {
    if (enabled == m_isScalingEnabled)
        return;
    m_isScalingEnabled = enabled;
    scaleUpdated();
}

void ViewTab::scaleUpdated() {
    if (m_isScalingEnabled) {
        if (m_contentView)
            m_contentView->setTransform(m_currentTransform);
        // The tab takes only the scale, not the panel's vertical shift.
        setTransform(QTransform::fromScale(m_currentTransform.m11(), m_currentTransform.m22()));
    } else {
        if (m_contentView)
            m_contentView->setTransform(QTransform());
        setTransform(QTransform());
    }
    // setPanelX uses the panel without a check, so with no panel nothing snaps.
    if (!m_contentView)
        return;
    const double x = m_contentView->center().x();
    const float toMin = static_cast<float>(std::abs(x - viewMinX()));
    const float toMax = static_cast<float>(std::abs(viewMaxX() - x));
    // The panel snaps to the nearer end in scaled terms, and a tie goes to the maximum. At x 30
    // with ends -92 and 138, 122 against 108 picks 138.
    setPanelX(toMin < toMax ? viewMinX() : viewMaxX());
}

// The panel goes to x, keeping its y; the tab follows at its offset, in x and y.
void ViewTab::setPanelX(double x) {
    m_contentView->setCenter(QPointF(x, m_contentView->center().y()));
    setCenter(m_contentView->center() + viewTabOffset());
}

void ViewTab::touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event*) {
    if (touches.empty())
        return;
    m_timeTouchUpdated = RunLoop::main().now();
    m_isMoveButtonPressed = true;
    // Only the first touch counts. The grab point is kept as its distance from the tab's centre: a
    // touch at 160 on a tab at 150 gives 10.
    const double touchX = touches.front()->locationInView(superview()).x();
    m_tabTouchOffset.setX(touchX - center().x());
    m_hasMoved = false;
}

void ViewTab::touchesMovedWithEvent(const ui::TouchSet& touches, ui::Event*) {
    if (!m_isMoveButtonPressed || touches.empty())
        return;
    const double touchX = touches.front()->locationInView(superview()).x();
    // This is the panel centre that keeps the grab point under the finger. A touch at 200 with a
    // grab of 10 and an offset x of 50 gives 140, which is clamped to 138 at scale 1.
    double q = touchX - m_tabTouchOffset.x() - viewTabOffset().x();
    if (q <= viewMinX())
        q = viewMinX();
    else if (q >= viewMaxX())
        q = viewMaxX();
    const double now = RunLoop::main().now();
    const double dt = now - m_timeTouchUpdated;
    const double present = m_contentView ? m_contentView->center().x() : q;
    // A move that leaves the panel where it was, as when it is held at an end, adds its time to
    // the last real movement, so a pause reads as slow. With no panel, present equals q, so only
    // time builds up.
    if (q == present) {
        m_deltaT += dt;
    } else {
        m_deltaT = dt;
        m_deltaX = q - present;
    }
    m_timeTouchUpdated = now;
    // The tab keeps its own y; only x follows the panel.
    setCenter(QPointF(q + viewTabOffset().x(), center().y()));
    if (m_contentView)
        m_contentView->setCenter(QPointF(q, m_contentView->center().y()));
    m_hasMoved = true;
}

void ViewTab::touchesEndedWithEvent(const ui::TouchSet&, ui::Event*) {
    endTouch();
}

void ViewTab::touchesCancelledWithEvent(const ui::TouchSet&, ui::Event*) {
    endTouch();
}

// Ended and cancelled touches end the same way, and a release with no began touch does nothing.
void ViewTab::endTouch() {
    if (m_isMoveButtonPressed)
        finishTouch();
    m_isMoveButtonPressed = false;
}

void ViewTab::finishTouch() {
    setUserInteractionEnabled(false);
    m_isMoveButtonPressed = false;
    const double c =
        m_contentView ? m_contentView->center().x() : center().x() - viewTabOffset().x();
    const float toMin = static_cast<float>(c - viewMinX());
    const float toMax = static_cast<float>(viewMaxX() - c);
    // A release with no move, less than a point from an end, sends the panel to the other end in
    // tapDuration.
    if (!m_hasMoved && toMin < tapMargin) {
        animateToRight(tapDuration);
        return;
    }
    if (!m_hasMoved && toMax < tapMargin) {
        animateToLeft(tapDuration);
        return;
    }
    // Seconds per point of the last movement, signed by its direction; not a number
    // when no movement was ever recorded, which then takes a full second to the nearer end.
    const float v = static_cast<float>(m_deltaT / m_deltaX);
    const float speed = std::abs(v);
    const double slowness = v;
    // A last movement slower than slowMovement decides the direction, unless the panel is within
    // leavingMargin of the end it moved away from. Otherwise the nearer end wins. The duration is
    // distance times seconds per point: 4 points right in 0.01 s gives 0.0025, so with toMin over
    // 25 and toMax 100 the panel goes right in 0.25 s.
    if (slowness < -slowMovement && toMax > leavingMargin)
        animateToLeft(toMin * speed);
    else if (slowness > slowMovement && toMin > leavingMargin)
        animateToRight(toMax * speed);
    else if (toMin < toMax)
        animateToLeft(toMin * speed);
    else
        animateToRight(toMax * speed);
}

void ViewTab::animateToLeft(float duration) {
    animateToLeftAndNotifyObservers(duration, true);
}

void ViewTab::animateToRight(float duration) {
    animateToRightAndNotifyObservers(duration, true);
}

// With notify off no identifier is passed, so the move is neither counted nor reported, though
// interaction still comes back when it stops.
void ViewTab::animateToLeftAndNotifyObservers(float duration, bool notify) {
    animateTo(&ViewTab::viewMinX, duration,
              notify ? std::optional<std::string>(moveToLeftIdentifier) : std::nullopt);
}

void ViewTab::animateToRightAndNotifyObservers(float duration, bool notify) {
    animateTo(&ViewTab::viewMaxX, duration,
              notify ? std::optional<std::string>(moveToRightIdentifier) : std::nullopt);
}

void ViewTab::animateTo(double (ViewTab::*position)() const, float duration,
                        std::optional<std::string> identifier) {
    setInteraction(false);
    // An opening move that starts more than half a point short of the maximum first raises the
    // panel over the other tabs' panels.
    if (position == &ViewTab::viewMaxX && m_contentView &&
        m_contentView->center().x() < viewMaxX() - 0.5)
        bringContentInFrontOfOtherPanels();
    // The count goes up here and down when the animation stops, so isMovingForObservers holds for
    // the whole move.
    if (identifier)
        ++m_movesToReport;
    ui::View::beginAnimations(std::move(identifier));
    ui::View::setAnimationDelegate(this);
    ui::View::setAnimationDuration(std::isnan(duration) ? longestMove
                                                        : std::min(duration, longestMove));
    // The end is read through the member pointer here, so it reflects the current scale.
    const double x = (this->*position)();
    setCenter(QPointF(x + viewTabOffset().x(), center().y()));
    if (m_contentView)
        m_contentView->setCenter(QPointF(x, m_contentView->center().y()));
    ui::View::commitAnimations();
}

// A panel that opens goes in front of the panels of the other tabs beside it, still behind
// every tab: the panel opened last is the one seen and touched.
void ViewTab::bringContentInFrontOfOtherPanels() {
    ui::View* parent = m_contentView->superview();
    if (!parent)
        return;
    const std::vector<ui::View*>& order = parent->subviews();
    // A view not in the list gets the list's size as its index.
    const auto indexOf = [&order](const ui::View* view) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), view) -
                                        order.begin());
    };
    const std::size_t own = indexOf(m_contentView);
    std::size_t highest = own;
    // Tabs are sought among the panel parent's subviews. Each other tab whose panel shares that
    // parent raises highest to its panel's index.
    for (ui::View* sibling : order)
        if (const auto* tab = dynamic_cast<const ViewTab*>(sibling);
            tab && tab != this && tab->contentView() && tab->contentView()->superview() == parent)
            highest = std::max(highest, indexOf(tab->contentView()));
    if (highest > own)
        parent->insertSubviewAtIndex(m_contentView, highest);
}

void ViewTab::animationDidStopFinishedContext(const std::optional<std::string>& identifier,
                                              bool /*finished*/, void* /*context*/) {
    // An observer may add another; only those present when the move ended are told.
    const std::vector<ViewTabObserver*> observers = m_observers;
    if (identifier)
        m_movesToReport = std::max(0, m_movesToReport - 1);
    // An optional equals a C string only when it holds the same text, so an unidentified move
    // tells no one.
    if (identifier == moveToLeftIdentifier) {
        for (ViewTabObserver* observer : observers)
            observer->viewMovedToMinX(m_contentView);
    } else if (identifier == moveToRightIdentifier) {
        for (ViewTabObserver* observer : observers)
            observer->viewMovedToMaxX(m_contentView);
    }
    // Interaction comes back whether or not the animation finished.
    setInteraction(true);
}

void ViewTab::setInteraction(bool enabled) {
    setUserInteractionEnabled(enabled);
    if (m_contentView)
        m_contentView->setUserInteractionEnabled(enabled);
}
