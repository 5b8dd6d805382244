/*
 * A single process-wide first responder pointer shared by every Responder. Touch handlers pass
 * events up the nextResponder chain by default, and becoming first responder first asks the
 * current one to resign.
 */
#include "Responder.h"

namespace ui {
namespace {
// Not owning; the destructor clears it when the first responder is destroyed.
Responder* s_firstResponder = nullptr;
}

Responder::~Responder() {
    if (s_firstResponder == this)
        s_firstResponder = nullptr;
}

Responder* Responder::currentFirstResponder() {
    return s_firstResponder;
}

// Forwarding stops at the first responder whose nextResponder is null.
void Responder::touchesBeganWithEvent(const TouchSet& touches, Event* event) {
    if (Responder* next = nextResponder())
        next->touchesBeganWithEvent(touches, event);
}

void Responder::touchesMovedWithEvent(const TouchSet& touches, Event* event) {
    if (Responder* next = nextResponder())
        next->touchesMovedWithEvent(touches, event);
}

void Responder::touchesEndedWithEvent(const TouchSet& touches, Event* event) {
    if (Responder* next = nextResponder())
        next->touchesEndedWithEvent(touches, event);
}

void Responder::touchesCancelledWithEvent(const TouchSet& touches, Event* event) {
    if (Responder* next = nextResponder())
        next->touchesCancelledWithEvent(touches, event);
}

bool Responder::becomeFirstResponder() {
    // Asking again while already first responder succeeds without any change or notification.
    if (s_firstResponder == this)
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // The focus moves through the previous responder's own resign, which may refuse.
    if (Responder* previous = s_firstResponder; previous && !previous->resignFirstResponder())
        return false;
    // Only the new responder is notified here; the previous one was notified by its own resign.
    s_firstResponder = this;
    firstResponderStatusChanged();
    return true;
}

bool Responder::resignFirstResponder() {
    // A responder that is not first responder resigns trivially, and nothing changes.
    if (s_firstResponder != this)
        return true;
    if (!canResignFirstResponder())
        return false;
    s_firstResponder = nullptr;
    firstResponderStatusChanged();
    return true;
}

bool Responder::isFirstResponder() const {
    return s_firstResponder == this;
}

} // namespace ui
