#pragma once

#include "MailHandOver.h"

#include <QStringList>

// Hands a mail to the desktop's mail client through xdg-email. Every field is passed
// as a separate argument to the program, never through a shell, so no text of the
// mail can change what runs. An attachment is written to a file of its own name in a
// private temporary folder first, as xdg-email takes attachments by path.
class DesktopMailHandOver : public MailHandOver {
public:
    [[nodiscard]] bool isAvailable() const override;
    bool send(const MailMessage& message) override;

    // The arguments for xdg-email, attachment path given; exposed for tests.
    [[nodiscard]] static QStringList arguments(const MailMessage& message,
                                               const QString& attachmentPath);

private:
    [[nodiscard]] static QString program();
    [[nodiscard]] static QString writeAttachment(const MailMessage& message);
};
