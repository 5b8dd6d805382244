#pragma once

#include "MailComposeViewControllerDelegate.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class MailComposeViewController;

namespace ui {
class ViewController;
}

// Shows the mail composer over a screen and reports when it has gone. One composer is
// kept for the process, prepared ahead and replaced after each use; a presenter object
// lives from its request until its composer has been dismissed. Main thread only,
// except cycleSharedMailComposeViewController, which moves itself there.
class ModalEmailController : public MailComposeViewControllerDelegate {
public:
    using CompletionHandler = std::function<void()>;

    // The class set-up: asks whether mail can be sent and prepares the shared composer
    // when the answer is yes, which may come on a later turn. Runs once; later calls do
    // nothing.
    static void initialize();
    static void cycleSharedMailComposeViewController();
    [[nodiscard]] static MailComposeViewController* getSharedMailComposeViewController();
    [[nodiscard]] static std::int64_t& getPresentCount();

    static void presentShareEmailAndCompletionHandler(ui::ViewController* controller,
                                                      CompletionHandler completion);
    static void presentEmailWithSubjectAndBodyAndCompletionHandler(ui::ViewController* controller,
                                                                   const QString& subject,
                                                                   const QString& body,
                                                                   CompletionHandler completion);
    static void presentEmailToRecipientsWithSubjectAndBodyAndCompletionHandler(
        ui::ViewController* controller, const std::optional<QStringList>& recipients,
        const QString& subject, const QString& body, CompletionHandler completion);
    static void
    presentEmailToRecipientsWithSubjectAndBodyAndAttachmentDataAndAttachmentMimeTypeAndAttachmentNameAndCompletionHandler(
        ui::ViewController* controller, const std::optional<QStringList>& recipients,
        const QString& subject, const QString& body, const std::optional<QByteArray>& data,
        const QString& mimeType, const QString& fileName, CompletionHandler completion);

    // The share-app mail's texts.
    [[nodiscard]] static QString shareEmailSubject();
    [[nodiscard]] static QString shareEmailBody();

    // Made through the class operations, which keep it alive until it ends.
    explicit ModalEmailController(ui::ViewController* controller);
    ~ModalEmailController() override;

    void
    presentWithSubjectWithRecipientsAndBodyAndAttachmentDataAndAttachmentMimeTypeAndAttachmentNameAndCompletionHandler(
        const QString& subject, const std::optional<QStringList>& recipients, const QString& body,
        const std::optional<QByteArray>& data, const QString& mimeType, const QString& fileName,
        CompletionHandler completion);
    void
    mailComposeControllerDidFinishWithResultError(MailComposeViewController& controller,
                                                  MailComposeResult result,
                                                  const std::optional<QString>& error) override;

    // Presenters not yet ended, for tests.
    [[nodiscard]] static std::size_t livePresenterCount();
    // Drops the process-wide state (composer, count, alert, presenters); for tests.
    static void reset();

private:
    struct Mail {
        QString subject;
        std::optional<QStringList> recipients;
        QString body;
        std::optional<QByteArray> data;
        QString mimeType;
        QString fileName;
    };

    void presentIfMailCanBeSent(bool canSend, const Mail& mail, CompletionHandler completion);
    static void showMailUnavailableAlert();
    void presentComposer();
    void dismissComposer();
    void end();

    bool m_isPresenting = false;
    ui::ViewController* m_parentController;
    CompletionHandler m_currentCompletionHandler;
    MailComposeViewController* m_composer = nullptr;
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};
