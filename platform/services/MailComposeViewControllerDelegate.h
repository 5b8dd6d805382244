#pragma once

#include <QString>

#include <optional>

class MailComposeViewController;

enum class MailComposeResult { Cancelled, Saved, Sent, Failed };

// Told once when the user has finished with the composer; the composer stays on the
// screen until its presenter dismisses it.
class MailComposeViewControllerDelegate {
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    virtual void
    mailComposeControllerDidFinishWithResultError(MailComposeViewController& controller,
                                                  MailComposeResult result,
                                                  const std::optional<QString>& error) = 0;
};
