/*
 * Recognizes a tap. The first touch's position is recorded at the start, moving more than
 * allowedMovement fails the gesture, and ending while still possible recognizes it at the end
 * position.
 */
#include "TapGestureRecognizer.h"

#include "Touch.h"

#include <cmath>

namespace ui {

void TapGestureRecognizer::touchesBeganWithEvent(const TouchSet& touches, Event*) {
    if (touches.empty())
        return;
    m_start = touches.front()->locationInView(nullptr);
    setLocation(*touches.front());
}

void TapGestureRecognizer::touchesMovedWithEvent(const TouchSet& touches, Event*) {
    if (touches.empty())
        return;
    const QPointF delta = touches.front()->locationInView(nullptr) - m_start;
    if (std::hypot(delta.x(), delta.y()) > allowedMovement)
        fail();
}

void TapGestureRecognizer::touchesEndedWithEvent(const TouchSet& touches, Event*) {
    // Ending after a failure does nothing.
    if (touches.empty() || state() != GestureState::Possible)
        return;
    setLocation(*touches.front());
    recognize();
}

} // namespace ui
