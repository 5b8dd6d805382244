#pragma once

#include "KeyCommand.h"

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

    [[nodiscard]] virtual std::vector<KeyCommand> keyCommands() const { return {}; }
    // Typed text for a responder that edits text; others ignore it.
    virtual void insertText(const std::string&) {}
    virtual void deleteBackward() {}
    [[nodiscard]] virtual bool hasText() const { return false; }
};

} // namespace ui
