/*
 * Keeps every live touch in one shared list so that a view being destroyed can clear itself from
 * each touch that still names it. A touch stores window coordinates, the current point and the one
 * before it, and converts either into a view's coordinates only when asked.
 */
#include "Touch.h"

#include "View.h"
#include "Window.h"

#include <algorithm>

namespace ui {
namespace {
// A function-local static, so the list exists before the first touch is built; the constructor
// adds and the destructor removes, so it holds only touches still alive.
std::vector<Touch*>& liveTouches() {
    static std::vector<Touch*> touches;
    return touches;
}
} // namespace

Touch::Touch(Window* window, View* view, const QPointF& locationInWindow, double timestamp)
    : m_window(window), m_view(view), m_location(locationInWindow),
      m_previousLocation(locationInWindow), m_timestamp(timestamp) {
    liveTouches().push_back(this);
}

Touch::~Touch() {
    std::erase(liveTouches(), this);
}

// A null view gets window coordinates back unchanged.
QPointF Touch::locationInView(const View* view) const {
    return view ? view->convertPointFromView(m_location, m_window) : m_location;
}

QPointF Touch::previousLocationInView(const View* view) const {
    return view ? view->convertPointFromView(m_previousLocation, m_window) : m_previousLocation;
}

void Touch::update(TouchPhase phase, const QPointF& locationInWindow, double timestamp) {
    // The old point moves into the previous slot before the new one is stored, so
    // previousLocationInView gives the point of the last delivered phase.
    m_previousLocation = m_location;
    m_location = locationInWindow;
    m_timestamp = timestamp;
    m_phase = phase;
}

void Touch::viewDestroyed(const View* view) {
    for (Touch* touch : liveTouches())
        if (touch->m_view == view)
            touch->m_view = nullptr;
}

} // namespace ui
