/*
 * Scrolls content by moving the view's bounds origin, which is the content offset. A touch starts
 * tracking; past tapSlack points it becomes a drag that sets the offset from the touch-down offset
 * minus the finger's travel, and lifting settles it in endDrag, while a lift without a drag is a
 * tap. Every offset change goes through applyOffset, which places and shows the two indicator
 * subviews, then calls contentOffsetChanged and the delegate.
 */
#include "ScrollView.h"

#include "ScrollViewDelegate.h"
#include "Touch.h"

#include "RunLoop.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr double indicatorThickness = 3.0;
constexpr double indicatorInset = 2.0;
constexpr double indicatorMinimumLength = 20.0;
constexpr double indicatorHideDelay = 0.5;
constexpr double settleDuration = 0.3;

// Indicators start invisible and take no touches.
std::unique_ptr<View> makeIndicator() {
    auto indicator = std::make_unique<View>();
    indicator->setBackgroundColor(QColor(0, 0, 0, 110));
    indicator->setCornerRadius(indicatorThickness / 2);
    indicator->setUserInteractionEnabled(false);
    indicator->setAlpha(0.0);
    return indicator;
}

// Where a bar of `visible` out of `total` starts and how long it is along `length`.
std::pair<double, double> indicatorSpan(double offset, double visible, double total,
                                        double length) {
    // Example: 400 visible of 1600 along 396 points gives a bar max(20, 99) = 99 long; offset 600
    // of the 1200 range is halfway, so it starts at 0.5 × (396 − 99) = 148.5.
    const double span = std::max(indicatorMinimumLength, length * visible / total);
    const double range = std::max(0.0, total - visible);
    // Content no larger than the view has no range, so the bar stays at the start instead of
    // dividing by zero.
    const double fraction = range > 0 ? std::clamp(offset / range, 0.0, 1.0) : 0.0;
    return {fraction * (length - span), span};
}

} // namespace

ScrollView::ScrollView() {
    setClipsToBounds(true);
    m_verticalIndicator = addSubview(makeIndicator());
    m_horizontalIndicator = addSubview(makeIndicator());
}

ScrollView::ScrollView(const QRectF& frame) : ScrollView() {
    setFrame(frame);
}

ScrollView::~ScrollView() = default;

void ScrollView::setContentSize(const QSizeF& size) {
    // Non-finite sizes are ignored; negative sides become 0.
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    m_contentSize = size.expandedTo(QSizeF(0, 0));
}

QPointF ScrollView::maximumContentOffset() const {
    // Example: content 1000 high in a view 400 high gives 600; shorter content gives 0.
    return {std::max(0.0, m_contentSize.width() - bounds().width()),
            std::max(0.0, m_contentSize.height() - bounds().height())};
}

QPointF ScrollView::clamped(const QPointF& offset) const {
    const QPointF most = maximumContentOffset();
    return {std::clamp(offset.x(), 0.0, most.x()), std::clamp(offset.y(), 0.0, most.y())};
}

QPointF ScrollView::rubberBanded(const QPointF& offset) const {
    // Past an edge the content follows the finger at half speed.
    const QPointF inside = clamped(offset);
    // Example: offset y −40 clamps to 0 and lands at −20.
    return inside + (offset - inside) / 2.0;
}

QPointF ScrollView::pageFor(const QPointF& offset) const {
    const double w = bounds().width();
    const double h = bounds().height();
    // Example: width 320 and x 500 give 500 / 320 ≈ 1.56, rounded to page 2, so 640 before
    // clamping; a zero-sized side stays at 0.
    const QPointF page(w > 0 ? std::round(offset.x() / w) * w : 0.0,
                       h > 0 ? std::round(offset.y() / h) * h : 0.0);
    return clamped(page);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
    if (!std::isfinite(offset.x()) || !std::isfinite(offset.y()))
        return;
    if (animated)
        View::animateWithDuration(settleDuration, [&] { applyOffset(offset); });
    else
        applyOffset(offset);
}

void ScrollView::applyOffset(const QPointF& offset) {
    // An unchanged offset returns early, so neither indicators nor delegate hear of it.
    if (offset == contentOffset())
        return;
    setBounds(QRectF(offset, bounds().size()));
    placeIndicators();
    showIndicators();
    contentOffsetChanged();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(*this);
}

void ScrollView::shiftContentOffset(const QPointF& by) {
    // Moves follow m_offsetAtTouch, so shifting it too keeps the next drag step from jumping back
    // by `by`.
    m_offsetAtTouch += by;
    applyOffset(contentOffset() + by);
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated) {
    const QRectF visible = bounds();
    QPointF offset = visible.topLeft();
    // Bottom is checked before top, so a rect taller than the view ends with its top shown; left
    // likewise wins over right.
    if (rect.bottom() > visible.bottom())
        offset.setY(rect.bottom() - visible.height());
    if (rect.top() < offset.y())
        offset.setY(rect.top());
    if (rect.right() > visible.right())
        offset.setX(rect.right() - visible.width());
    if (rect.left() < offset.x())
        offset.setX(rect.left());
    setContentOffset(clamped(offset), animated);
}

void ScrollView::boundsSizeChanged() {
    placeIndicators();
}

void ScrollView::touchesBeganWithEvent(const TouchSet& touches, Event*) {
    if (touches.empty())
        return;
    m_tracking = true;
    m_dragging = false;
    m_touchStart = touches.front()->locationInView(nullptr);
    m_offsetAtTouch = contentOffset();
}

void ScrollView::touchesMovedWithEvent(const TouchSet& touches, Event*) {
    if (!m_tracking || touches.empty())
        return;
    const QPointF delta = touches.front()->locationInView(nullptr) - m_touchStart;
    if (!m_dragging) {
        // Until the finger is tapSlack (10) points from its start the touch may still be a tap and
        // nothing moves; with scrolling disabled it never drags.
        if (!m_scrollEnabled || std::hypot(delta.x(), delta.y()) < tapSlack)
            return;
        m_dragging = true;
        if (m_delegate)
            m_delegate->scrollViewWillBeginDragging(*this);
    }
    // Example: touch-down offset y 100 and a finger moved 30 up (delta y −30) wants offset 130.
    QPointF wanted = m_offsetAtTouch - delta;
    // Content that fits along an axis does not move along it.
    if (m_contentSize.width() <= bounds().width())
        wanted.setX(m_offsetAtTouch.x());
    if (m_contentSize.height() <= bounds().height())
        wanted.setY(m_offsetAtTouch.y());
    // With bouncing on the offset may pass an edge; endDrag pulls it back.
    applyOffset(m_bounce == Bounce::On ? rubberBanded(wanted) : clamped(wanted));
}

void ScrollView::touchesEndedWithEvent(const TouchSet& touches, Event*) {
    if (!m_tracking)
        return;
    m_tracking = false;
    if (!m_dragging) {
        if (!touches.empty())
            tappedAt(touches.front()->locationInView(this));
        return;
    }
    endDrag();
}

void ScrollView::touchesCancelledWithEvent(const TouchSet&, Event*) {
    if (!m_tracking)
        return;
    // A cancelled touch that never dragged reports no tap.
    m_tracking = false;
    if (m_dragging)
        endDrag();
}

void ScrollView::endDrag() {
    m_dragging = false;
    // Paging settles on the nearest page, otherwise a bounced offset returns inside the content,
    // animated over 0.3 s.
    const QPointF rest =
        m_paging == Paging::On ? pageFor(contentOffset()) : clamped(contentOffset());
    setContentOffset(rest, true);
    showIndicators(); // fades them out again even when the drag ended at rest
    if (m_delegate)
        m_delegate->scrollViewDidEndDragging(*this);
}

void ScrollView::scrollWheel(const QPointF& delta) {
    const QPointF most = maximumContentOffset();
    // With scrolling off or nothing to scroll on either axis, the wheel goes to View's handling
    // instead.
    if (!m_scrollEnabled || (most.x() <= 0 && most.y() <= 0)) {
        View::scrollWheel(delta);
        return;
    }
    // The wheel moves opposite its delta, is clamped first so it never bounces, and with paging
    // snaps at once without animation.
    const QPointF target = clamped(contentOffset() - delta);
    setContentOffset(m_paging == Paging::On ? pageFor(target) : target, false);
}

void ScrollView::placeIndicators() {
    const QRectF visible = bounds();
    // An axis with no content keeps its bar where it was, since indicatorSpan would divide by
    // zero.
    if (m_verticalIndicator && m_contentSize.height() > 0) {
        const auto [start, length] =
            indicatorSpan(visible.y(), visible.height(), m_contentSize.height(),
                          visible.height() - 2 * indicatorInset);
        m_verticalIndicator->setFrame(QRectF(visible.right() - indicatorThickness - indicatorInset,
                                             visible.y() + indicatorInset + start,
                                             indicatorThickness, length));
    }
    if (m_horizontalIndicator && m_contentSize.width() > 0) {
        const auto [start, length] =
            indicatorSpan(visible.x(), visible.width(), m_contentSize.width(),
                          visible.width() - 2 * indicatorInset);
        m_horizontalIndicator->setFrame(QRectF(
            visible.x() + indicatorInset + start,
            visible.bottom() - indicatorThickness - indicatorInset, length, indicatorThickness));
    }
}

void ScrollView::showIndicators() {
    // A bar shows only when enabled and the content is longer than the view along its axis.
    const bool vertical = m_showsVertical && m_contentSize.height() > bounds().height();
    const bool horizontal = m_showsHorizontal && m_contentSize.width() > bounds().width();
    View::performWithoutAnimation([&] {
        bringSubviewToFront(m_verticalIndicator);
        bringSubviewToFront(m_horizontalIndicator);
        m_verticalIndicator->setAlpha(vertical ? 1.0 : 0.0);
        m_horizontalIndicator->setAlpha(horizontal ? 1.0 : 0.0);
    });
    // Each showing bumps the generation, so only the hide scheduled last acts.
    const int generation = ++m_indicatorGeneration;
    // m_lifeToken is destroyed with this view, so the weak copy expires and a later hide returns
    // without touching `this`.
    const std::weak_ptr<int> alive = m_lifeToken;
    RunLoop::main().performAfterDelay(indicatorHideDelay, [this, alive, generation] {
        // A drag under way keeps the bars; endDrag shows them again and schedules a new hide.
        if (alive.expired() || generation != m_indicatorGeneration || m_dragging)
            return;
        View::animateWithDuration(0.2, [this] {
            m_verticalIndicator->setAlpha(0.0);
            m_horizontalIndicator->setAlpha(0.0);
        });
    });
}

} // namespace ui
