/*
 * Recognizes a one-finger stroke in m_direction from where and when the first touch began, judging
 * each move and the lift in evaluate and failing at the lift if never recognized.
 */
#include "SwipeGestureRecognizer.h"

#include "Touch.h"

#include <cmath>

namespace ui {

void SwipeGestureRecognizer::touchesBeganWithEvent(const TouchSet& touches, Event*) {
    if (touches.empty())
        return;
    m_start = touches.front()->locationInView(nullptr);
    m_startTime = touches.front()->timestamp();
    setLocation(*touches.front());
}

void SwipeGestureRecognizer::touchesMovedWithEvent(const TouchSet& touches, Event*) {
    if (!touches.empty())
        evaluate(*touches.front());
}

void SwipeGestureRecognizer::touchesEndedWithEvent(const TouchSet& touches, Event*) {
    if (!touches.empty())
        evaluate(*touches.front());
    if (state() == GestureState::Possible)
        fail();
}

void SwipeGestureRecognizer::evaluate(const Touch& touch) {
    if (state() != GestureState::Possible)
        return;
    const QPointF delta = touch.locationInView(nullptr) - m_start;
    // along is travel in the chosen direction and across is sideways travel, so all four
    // directions share one test.
    double along = 0.0;
    double across = 0.0;
    switch (m_direction) {
    case SwipeDirection::Right:
        along = delta.x();
        across = delta.y();
        break;
    case SwipeDirection::Left:
        along = -delta.x();
        across = delta.y();
        break;
    case SwipeDirection::Up:
        along = -delta.y();
        across = delta.x();
        break;
    case SwipeDirection::Down:
        along = delta.y();
        across = delta.x();
        break;
    }
    // Fails past 0.6 s, after going back over 25 points, or when sideways travel exceeds 0.6 ×
    // max(50, along): along 80 allows 48 points, along 20 allows 30.
    if (touch.timestamp() - m_startTime > maximumDuration || along < -minimumDistance / 2 ||
        std::abs(across) > std::max(minimumDistance, along) * maximumDrift) {
        fail();
        return;
    }
    if (along >= minimumDistance) {
        setLocation(touch);
        recognize();
    }
}

} // namespace ui
