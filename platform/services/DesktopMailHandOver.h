#pragma once

#include "MailHandOver.h"

#include <QStringList>

#include <chrono>

// Hands a mail to the desktop's mail client through xdg-email, and waits (off the main
// thread, for `bound` at most) for its exit status, which says whether a mail program
// took the mail; one still running at the bound has the composer open in the foreground
// and took it. The bound is short: xdg-email decides within it whether a mail program
// takes the mail, and one that took it may stay open for as long as the user writes. An HTML body
// goes over as plain text with its links written out, as mail programs take a body from xdg-email
// as plain text. Every field is passed as a separate argument to the program, never through a
// shell, so no text of the mail can change what runs. An attachment is written to a file of its own
// name in a private temporary folder first, as xdg-email takes attachments by path.
class DesktopMailHandOver : public MailHandOver {
public:
    static constexpr std::chrono::milliseconds defaultBound{3000};
    static constexpr std::chrono::milliseconds defaultQueryBound{2000};

    explicit DesktopMailHandOver(std::chrono::milliseconds bound = defaultBound,
                                 std::chrono::milliseconds queryBound = defaultQueryBound)
        : m_bound(bound), m_queryBound(queryBound) {}

    // xdg-email is there and a mail program handles mailto links. An xdg-mime that has
    // not answered within the query bound counts as yes: a slow machine is no sign of a
    // missing mail program, and xdg-email tells when there is none.
    [[nodiscard]] bool isAvailable() const override;
    // xdg-mime is a shell script that can take most of a second: it runs on a thread of
    // its own, and the answer comes on a later turn of the main loop.
    void askAvailable(std::function<void(bool available)> answer) override;
    void send(const MailMessage& message, std::function<void(bool)> done) override;
    // The body as the mail program gets it.
    [[nodiscard]] static QString plainBody(const MailMessage& message);

    // The arguments for xdg-email, attachment path given; exposed for tests.
    [[nodiscard]] static QStringList arguments(const MailMessage& message,
                                               const QString& attachmentPath);

private:
    [[nodiscard]] static QString program();
    [[nodiscard]] static QString writeAttachment(const MailMessage& message);

    std::chrono::milliseconds m_bound;
    std::chrono::milliseconds m_queryBound;
};
