#pragma once

#include "KeyCommand.h"

#include <QPointF>

#include <string>
#include <vector>

namespace ui {

class Event;
class Touch;
using TouchSet = std::vector<Touch*>;

// Base of everything that takes events: views, controllers, the application.
// Unhandled touches travel up the chain through nextResponder().
class Responder {
public:
    Responder() = default;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    virtual ~Responder();

    [[nodiscard]] virtual Responder* nextResponder() const { return nullptr; }

    virtual void touchesBeganWithEvent(const TouchSet& touches, Event* event);
    virtual void touchesMovedWithEvent(const TouchSet& touches, Event* event);
    virtual void touchesEndedWithEvent(const TouchSet& touches, Event* event);
    virtual void touchesCancelledWithEvent(const TouchSet& touches, Event* event);

    [[nodiscard]] virtual bool canBecomeFirstResponder() const { return false; }
    [[nodiscard]] virtual bool canResignFirstResponder() const { return true; }
    // Asks the application; false when this responder cannot take the focus.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    [[nodiscard]] bool isFirstResponder() const;
    // The one first responder of the process (there is one window), or none.
    [[nodiscard]] static Responder* currentFirstResponder();
    // Told after this responder took or lost the focus (a text view shows its caret).
    virtual void firstResponderStatusChanged() {}

    [[nodiscard]] virtual std::vector<KeyCommand> keyCommands() const { return {}; }
    // Typed text for a responder that edits text; others ignore it.
    virtual void insertText(const std::string&) {}
    virtual void deleteBackward() {}
    [[nodiscard]] virtual bool hasText() const { return false; }

    // Named actions ("copy:", "paste:", or an app's own) that menus send along the
    // chain: a responder says whether it can perform one now and performs it.
    [[nodiscard]] virtual bool canPerformActionWithSender(const std::string& /*action*/,
                                                          const void* /*sender*/) const {
        return false;
    }
    // False when this responder has no such action.
    virtual bool performActionWithSender(const std::string& /*action*/, const void* /*sender*/) {
        return false;
    }
    // A mouse wheel over this responder, in points; scrolling views take it.
    virtual void scrollWheel(const QPointF& delta) {
        if (Responder* next = nextResponder())
            next->scrollWheel(delta);
    }
};

} // namespace ui
