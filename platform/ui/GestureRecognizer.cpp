/*
 * Tracks every existing recognizer in one process-wide list, so isAlive can tell whether a pointer
 * seen earlier still refers to one. Also drives the discrete step from Possible to Recognized or
 * Failed that subclasses share.
 */
#include "GestureRecognizer.h"

#include "GestureRecognizerDelegate.h"
#include "Touch.h"
#include "View.h"

#include <algorithm>

namespace ui {
namespace {
std::vector<const GestureRecognizer*>& liveRecognizers() {
    static std::vector<const GestureRecognizer*> recognizers;
    return recognizers;
}
} // namespace

GestureRecognizer::GestureRecognizer() {
    liveRecognizers().push_back(this);
}

GestureRecognizer::GestureRecognizer(Action action) : GestureRecognizer() {
    addAction(std::move(action));
}

GestureRecognizer::~GestureRecognizer() {
    std::erase(liveRecognizers(), this);
}

bool GestureRecognizer::isAlive(const GestureRecognizer* recognizer) {
    const auto& live = liveRecognizers();
    return std::find(live.begin(), live.end(), recognizer) != live.end();
}

QPointF GestureRecognizer::locationInView(const View* view) const {
    // The location is kept in window coordinates, and a null view gets it back unconverted.
    return view ? view->convertPointFromView(m_locationInWindow, nullptr) : m_locationInWindow;
}

void GestureRecognizer::touchesCancelledWithEvent(const TouchSet&, Event*) {
    m_state = GestureState::Cancelled;
}

void GestureRecognizer::reset() {
    m_state = GestureState::Possible;
}

void GestureRecognizer::recognize() {
    // Only a Possible recognizer recognizes, so a second call before reset does nothing.
    if (m_state != GestureState::Possible)
        return;
    if (m_delegate && !m_delegate->gestureRecognizerShouldBegin(*this)) {
        m_state = GestureState::Failed;
        return;
    }
    m_state = GestureState::Recognized;
    // Iterates over a copy, so an action that adds actions does not disturb the loop.
    const std::vector<Action> actions = m_actions;
    for (const Action& action : actions)
        action(*this);
}

void GestureRecognizer::setLocation(const Touch& touch) {
    m_locationInWindow = touch.locationInView(nullptr);
}

} // namespace ui
