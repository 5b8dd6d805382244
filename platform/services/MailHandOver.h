#pragma once

#include "MailMessage.h"

#include <functional>

// Where a composed mail goes to be sent. A desktop has no mail account of the app's
// own: the message is handed to the desktop's mail client. Tests put a recording one
// in place of the desktop's.
class MailHandOver {
public:
    virtual ~MailHandOver() = default;

    // Whether a mail can be handed over at all on this machine.
    [[nodiscard]] virtual bool isAvailable() const = 0;
    // Tells `answer`, on the main thread, what isAvailable says. A hand-over whose
    // question is slow asks it off the main thread and answers on a later turn; this
    // one answers before it returns.
    virtual void askAvailable(std::function<void(bool available)> answer) {
        answer(isAvailable());
    }
    // Hands the message over and tells `done`, on the main thread, whether the mail
    // program took it.
    virtual void send(const MailMessage& message, std::function<void(bool handedOver)> done) = 0;

    // The hand-over in use: the desktop's unless one was set.
    [[nodiscard]] static MailHandOver& current();
    // Not owned; nullptr goes back to the desktop's.
    static void setCurrent(MailHandOver* handOver);

protected:
    MailHandOver() = default;
    MailHandOver(const MailHandOver&) = default;
    MailHandOver& operator=(const MailHandOver&) = default;
};
