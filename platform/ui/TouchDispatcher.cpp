/*
 * Runs one mouse touch sequence at a time through a window. begin hit-tests, creates the Touch and
 * collects the usable recognizers of the hit view and its ancestors, nearest view first. deliver
 * hands each phase to those recognizers before the view; a recognizer that recognizes fails the
 * watching ones it may not share with and may cancel the view's touches. send drives these steps
 * and calls finish after Ended or Cancelled, and m_viewCancelled, shared by deliver and
 * cancelViewTouches, keeps a cancelled view from getting later phases.
 */
#include "TouchDispatcher.h"

#include "Control.h"
#include "Event.h"
#include "GestureRecognizer.h"
#include "GestureRecognizerDelegate.h"
#include "TapGestureRecognizer.h"
#include "View.h"
#include "Window.h"

#include <algorithm>

namespace ui {
namespace {

// Only recognizers in Possible, Began or Changed still get phases or can be failed; deliver and
// failOthers skip the rest.
bool watching(const GestureRecognizer* r) {
    return r->state() == GestureState::Possible || r->state() == GestureState::Began ||
           r->state() == GestureState::Changed;
}

// Either side's delegate can allow the pair; with no delegate on either side they may not
// recognize together.
bool mayShare(GestureRecognizer& a, GestureRecognizer& b) {
    return (a.delegate() &&
            a.delegate()->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(a,
                                                                                              b)) ||
           (b.delegate() &&
            b.delegate()->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(b,
                                                                                              a));
}

// Views and recognizers take the phases through the same four handlers.
template <class Target>
void sendPhase(Target& target, TouchPhase phase, const TouchSet& touches, Event& event) {
    switch (phase) {
    case TouchPhase::Began:
        target.touchesBeganWithEvent(touches, &event);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        target.touchesMovedWithEvent(touches, &event);
        break;
    case TouchPhase::Ended:
        target.touchesEndedWithEvent(touches, &event);
        break;
    case TouchPhase::Cancelled:
        target.touchesCancelledWithEvent(touches, &event);
        break;
    }
}

// A control's own tap wins over a tap recognizer of a view around it.
bool controlKeepsItsTap(const View* hit, const View* owner, const GestureRecognizer& recognizer) {
    // An enabled control hit inside a view with a tap recognizer keeps its tap: that ancestor's
    // recognizer is left out. A tap recognizer on the control itself (owner == hit) is still used.
    const auto* control = dynamic_cast<const Control*>(hit);
    return control && control->isEnabled() && owner != hit &&
           dynamic_cast<const TapGestureRecognizer*>(&recognizer);
}

} // namespace

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::send(TouchPhase phase, const QPointF& location, double timestamp) {
    if (phase == TouchPhase::Began) {
        // The recursive send delivers Cancelled and runs finish, so the new sequence starts with
        // no touch and an empty list.
        if (m_touch) // a lost release: end the old sequence first
            send(TouchPhase::Cancelled, location, timestamp);
        begin(location, timestamp);
        return;
    }
    // Moves and ends that arrive with no sequence begun are dropped.
    if (!m_touch)
        return;
    // The touch is updated first so every handler sees the new location and phase.
    m_touch->update(phase, location, timestamp);
    deliver(phase);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        finish();
}

void TouchDispatcher::begin(const QPointF& location, double timestamp) {
    View* hit = m_window.hitTestWithEvent(location, nullptr);
    m_touch = std::make_unique<Touch>(&m_window, hit, location, timestamp);
    m_viewCancelled = false;
    m_recognizers.clear();
    for (View* v = hit; v; v = v->superview()) {
        for (const auto& recognizer : v->gestureRecognizers()) {
            GestureRecognizer* r = recognizer.get();
            // Every recognizer on the chain is reset, even one skipped below, so none keeps state
            // from the last sequence.
            r->reset();
            if (!r->isEnabled() || controlKeepsItsTap(hit, v, *r))
                continue;
            // The delegate can veto receiving this touch; a vetoed recognizer sees nothing of the
            // sequence.
            if (r->delegate() && !r->delegate()->gestureRecognizerShouldReceiveTouch(*r, *m_touch))
                continue;
            m_recognizers.push_back(r);
        }
    }
    deliver(TouchPhase::Began);
}

void TouchDispatcher::deliver(TouchPhase phase) {
    const TouchSet touches{m_touch.get()};
    Event event(touches, m_touch->timestamp());
    // The loop runs over a copy so a handler that ends or restarts the sequence, clearing
    // m_recognizers, does not break it; isAlive is checked again after the send because a handler
    // may destroy the recognizer.
    const std::vector<GestureRecognizer*> recognizers = m_recognizers;
    for (GestureRecognizer* r : recognizers) {
        if (!GestureRecognizer::isAlive(r) || !watching(r))
            continue;
        sendPhase(*r, phase, touches, event);
        if (GestureRecognizer::isAlive(r) && r->state() == GestureState::Recognized) {
            failOthers(*r);
            if (r->cancelsTouchesInView())
                cancelViewTouches();
        }
        // A handler that ended the sequence leaves no touch; the remaining recognizers and the
        // view get nothing.
        if (!m_touch)
            return;
    }
    View* view = m_touch->view();
    // The view is null once it was destroyed during the sequence.
    if (!view || m_viewCancelled)
        return;
    sendPhase(*view, phase, touches, event);
}

void TouchDispatcher::failOthers(GestureRecognizer& winner) {
    for (GestureRecognizer* other : m_recognizers)
        if (other != &winner && GestureRecognizer::isAlive(other) && watching(other) &&
            !mayShare(winner, *other))
            other->fail();
}

void TouchDispatcher::cancelViewTouches() {
    View* view = m_touch->view();
    if (m_viewCancelled || !view)
        return;
    m_viewCancelled = true;
    const TouchSet touches{m_touch.get()};
    Event event(touches, m_touch->timestamp());
    // A recognizer that wins during Began does so before the view is sent Began, so the view gets
    // no cancel; m_viewCancelled then keeps every phase, Began included, from it.
    if (m_touch->phase() != TouchPhase::Began)
        view->touchesCancelledWithEvent(touches, &event);
}

void TouchDispatcher::finish() {
    // Destroying the touch also takes it off the live touch list.
    m_touch.reset();
    m_recognizers.clear();
}

} // namespace ui
