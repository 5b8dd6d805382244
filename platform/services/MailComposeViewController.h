#pragma once

#include "MailComposeViewControllerDelegate.h"
#include "MailMessage.h"
#include "ViewController.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class MailComposeViewControllerDelegate;

namespace ui {
class Label;
class NavigationBar;
} // namespace ui
class MailBodyView;

// Stand-in for the platform's mail composer. It is an in-app sheet that shows the
// recipients, the subject, the body (HTML rendered) and the attachment's name, with
// Cancel and Send. Nothing is sent from here: Send hands the message to the desktop's
// mail client (MailHandOver), where the user reviews and sends it; the sheet reports
// "sent" only once the mail client has taken it, and otherwise shows an alert and
// reports "failed". The message cannot
// be edited in the sheet, and there is no draft to save.
class MailComposeViewController : public ui::ViewController {
public:
    MailComposeViewController();
    ~MailComposeViewController() override;

    // Whether a mail can be handed to the desktop's mail client on this machine.
    [[nodiscard]] static bool canSendMail();
    // The same answer, told on the main thread, perhaps on a later turn: the question
    // does not hold up the main thread.
    static void askCanSendMail(std::function<void(bool canSend)> answer);

    void setMailComposeDelegate(MailComposeViewControllerDelegate* delegate) {
        m_delegate = delegate;
    }
    [[nodiscard]] MailComposeViewControllerDelegate* mailComposeDelegate() const {
        return m_delegate;
    }
    void setToRecipients(const QStringList& recipients);
    void setSubject(const QString& subject);
    void setMessageBodyIsHTML(const QString& body, bool isHtml);
    void addAttachmentDataMimeTypeFileName(const QByteArray& data, const QString& mimeType,
                                           const QString& fileName);
    [[nodiscard]] const MailMessage& message() const { return m_message; }
    // Only the bar's colour follows it: nothing else of the platform's bar styles applies.
    void setNavigationBarStyleBlack(bool black);
    [[nodiscard]] bool navigationBarStyleBlack() const { return m_barBlack; }

    static inline const QString sendFailedMessage =
        QStringLiteral("The mail could not be handed to a mail program.");

    // The two answers of the sheet; the delegate hears the first. A Send waits for the
    // hand-over; a second Send meanwhile is ignored, a Cancel ends the wait.
    void send();
    void cancel();
    // Escape is the sheet's Cancel.
    void escapeFromFormSheet() override { cancel(); }

    void loadView() override;
    void viewWillLayoutSubviews() override;

private:
    void finish(MailComposeResult result, const std::optional<QString>& error);
    static void showSendFailedAlert();
    void refreshContent();
    [[nodiscard]] QString attachmentLine() const;

    MailComposeViewControllerDelegate* m_delegate = nullptr;
    MailMessage m_message;
    bool m_barBlack = false;
    bool m_finished = false;
    bool m_sending = false;
    // Expires with the sheet, so a hand-over that ends later tells nobody.
    std::shared_ptr<bool> m_alive;
    ui::NavigationBar* m_bar = nullptr;
    ui::Label* m_recipients = nullptr;
    ui::Label* m_subject = nullptr;
    ui::Label* m_attachment = nullptr;
    MailBodyView* m_body = nullptr;
};
