/*
 * Shows a mail composer over a given controller, one at a time across the app, and runs a
 * completion when it closes. Each request makes a presenter, kept alive in a shared set until
 * end() releases it; the presenter asks whether mail can be sent, fills the one shared composer,
 * and presents it after a short delay. presentCount and waitingToPresent make further requests
 * drop while a composer is shown or about to be. After dismissal the completion runs and the
 * shared composer is replaced by a new one. Queued callbacks check the presenter's weak life token
 * before touching it, and reset() empties the shared state.
 */
#include "ModalEmailController.h"

#include "AlertView.h"
#include "DeploymentSettings.h"
#include "KeptAlive.h"
#include "Localization.h"
#include "MailComposeViewController.h"
#include "MainQueue.h"
#include "RunLoop.h"
#include "ViewController.h"

namespace {

// The pause, in seconds, before presenting and before retrying a finish that came during
// presentation.
constexpr double kStepDelay = 0.1;

// State shared by every presenter, made on first use and kept for the life of the program.
struct SharedState {
    std::unique_ptr<MailComposeViewController> composer;
    std::int64_t presentCount = 0;
    // Accepted, its sheet not shown yet: a second request in that delay is dropped too.
    const ModalEmailController* waitingToPresent = nullptr;
    bool initialized = false;
    // Counts resets, so an answer asked for before one is not taken after it.
    std::uint64_t generation = 0;
    std::unique_ptr<ui::AlertView> unavailableAlert;
    // Owns every live presenter; a presenter leaves it only through end() or reset().
    KeptAlive<ModalEmailController> presenters;
};

SharedState& shared() {
    static SharedState state;
    return state;
}

QString localized(const char* key) {
    return Localization::localizedString(QString::fromUtf8(key));
}

} // namespace

// Repeated calls do nothing until reset() clears the flag.
void ModalEmailController::initialize() {
    if (shared().initialized)
        return;
    shared().initialized = true;
    // The desktop answers slowly, so the screen does not wait for it. A share asked for
    // before the answer makes its own composer, which the answer then leaves alone; an
    // answer meant for state since reset is dropped.
    MailComposeViewController::askCanSendMail([generation = shared().generation](bool canSend) {
        if (canSend && generation == shared().generation && !shared().composer)
            cycleSharedMailComposeViewController();
    });
}

void ModalEmailController::cycleSharedMailComposeViewController() {
    // The composer is made on the main thread only; from another thread the call is handed to
    // MainQueue::sync.
    if (!RunLoop::main().isMainThread()) {
        MainQueue::sync([] { cycleSharedMailComposeViewController(); });
        return;
    }
    shared().composer = std::make_unique<MailComposeViewController>();
}

// Null until an answer from initialize or a first share has made one, and again after reset().
MailComposeViewController* ModalEmailController::getSharedMailComposeViewController() {
    return shared().composer.get();
}

std::int64_t& ModalEmailController::getPresentCount() {
    return shared().presentCount;
}

QString ModalEmailController::shareEmailSubject() {
    return localized("Check out this iPhone App");
}

QString ModalEmailController::shareEmailBody() {
    // The body is HTML: a link built from the deployment settings' page prefix and store id,
    // labelled with the localised app name.
    const QString link =
        QStringLiteral("<a href='%1%2'>%3 - %4</a>")
            .arg(DeploymentSettings::softwarePageLinkPrefix(), DeploymentSettings::appStoreId(),
                 localized("App Name"), QStringLiteral("Ostrell"));
    return QStringLiteral("%1 %2").arg(localized("Check out iPhone message"), link);
}

void ModalEmailController::presentShareEmailAndCompletionHandler(ui::ViewController* controller,
                                                                 CompletionHandler completion) {
    presentEmailWithSubjectAndBodyAndCompletionHandler(controller, shareEmailSubject(),
                                                       shareEmailBody(), std::move(completion));
}

void ModalEmailController::presentEmailWithSubjectAndBodyAndCompletionHandler(
    ui::ViewController* controller, const QString& subject, const QString& body,
    CompletionHandler completion) {
    presentEmailToRecipientsWithSubjectAndBodyAndCompletionHandler(
        controller, std::nullopt, subject, body, std::move(completion));
}

void ModalEmailController::presentEmailToRecipientsWithSubjectAndBodyAndCompletionHandler(
    ui::ViewController* controller, const std::optional<QStringList>& recipients,
    const QString& subject, const QString& body, CompletionHandler completion) {
    // Each shorter form fills the missing parts with nothing: no recipients, no attachment, and an
    // empty type and name.
    presentEmailToRecipientsWithSubjectAndBodyAndAttachmentDataAndAttachmentMimeTypeAndAttachmentNameAndCompletionHandler(
        controller, recipients, subject, body, std::nullopt, {}, {}, std::move(completion));
}

void ModalEmailController::
    presentEmailToRecipientsWithSubjectAndBodyAndAttachmentDataAndAttachmentMimeTypeAndAttachmentNameAndCompletionHandler(
        ui::ViewController* controller, const std::optional<QStringList>& recipients,
        const QString& subject, const QString& body, const std::optional<QByteArray>& data,
        const QString& mimeType, const QString& fileName, CompletionHandler completion) {
    // The presenter is owned by the shared set before it starts, so it outlives this call and
    // lasts until it calls end().
    shared()
        .presenters.adopt(std::make_unique<ModalEmailController>(controller))
        ->presentWithSubjectWithRecipientsAndBodyAndAttachmentDataAndAttachmentMimeTypeAndAttachmentNameAndCompletionHandler(
            subject, recipients, body, data, mimeType, fileName, std::move(completion));
}

ModalEmailController::ModalEmailController(ui::ViewController* controller)
    : m_parentController(controller) {}

// Removes its traces from shared state, so a destroyed presenter neither blocks later requests nor
// gets the composer's callbacks.
ModalEmailController::~ModalEmailController() {
    if (shared().waitingToPresent == this)
        shared().waitingToPresent = nullptr;
    if (m_composer && m_composer->mailComposeDelegate() == this)
        m_composer->setMailComposeDelegate(nullptr);
}

void ModalEmailController::
    presentWithSubjectWithRecipientsAndBodyAndAttachmentDataAndAttachmentMimeTypeAndAttachmentNameAndCompletionHandler(
        const QString& subject, const std::optional<QStringList>& recipients, const QString& body,
        const std::optional<QByteArray>& data, const QString& mimeType, const QString& fileName,
        CompletionHandler completion) {
    // A request while a composer is shown or about to be ends its presenter at once, without
    // running the completion.
    if (getPresentCount() >= 1 || shared().waitingToPresent) {
        end();
        return;
    }
    // The desktop answers off the main thread, perhaps slowly; a second request meanwhile
    // is dropped.
    shared().waitingToPresent = this;
    // The answer may come after reset() has destroyed this presenter; the weak token tells the
    // callback to do nothing then.
    const std::weak_ptr<int> alive = m_lifeToken;
    MailComposeViewController::askCanSendMail(
        [=, this, completion = std::move(completion)](bool canSend) mutable {
            if (alive.expired())
                return;
            shared().waitingToPresent = nullptr;
            presentIfMailCanBeSent(canSend, {subject, recipients, body, data, mimeType, fileName},
                                   std::move(completion));
        });
}

void ModalEmailController::presentIfMailCanBeSent(bool canSend, const Mail& mail,
                                                  CompletionHandler completion) {
    // With mail unavailable an alert is shown, the shared composer is replaced, the completion
    // runs at once and the presenter ends.
    if (!canSend) {
        showMailUnavailableAlert();
        cycleSharedMailComposeViewController();
        if (completion)
            completion();
        end();
        return;
    }
    // The composer is made here when no answer from initialize has made one yet.
    if (!shared().composer)
        cycleSharedMailComposeViewController();
    // The presenter borrows the shared composer, which the shared state keeps owning.
    m_composer = shared().composer.get();
    m_composer->setMailComposeDelegate(this);
    m_composer->setToRecipients(mail.recipients.value_or(QStringList{}));
    m_composer->setSubject(mail.subject);
    m_composer->setMessageBodyIsHTML(mail.body, true);
    if (mail.data)
        m_composer->addAttachmentDataMimeTypeFileName(*mail.data, mail.mimeType, mail.fileName);
    m_currentCompletionHandler = std::move(completion);
    m_composer->setNavigationBarStyleBlack(true);
    // Stays true until the presentation completes; a finish reported before then is retried later.
    m_isPresenting = true;
    // Marked waiting again, so a request during the delay is still dropped.
    shared().waitingToPresent = this;
    const std::weak_ptr<int> alive = m_lifeToken;
    RunLoop::main().performAfterDelay(kStepDelay, [this, alive] {
        if (!alive.expired())
            presentComposer();
    });
}

void ModalEmailController::presentComposer() {
    shared().waitingToPresent = nullptr;
    // The count rises before presenting, so a finish that comes quickly finds it at 1 or more.
    ++getPresentCount();
    const std::weak_ptr<int> alive = m_lifeToken;
    m_parentController->presentViewController(m_composer, true, [this, alive] {
        if (!alive.expired())
            m_isPresenting = false;
    });
}

void ModalEmailController::mailComposeControllerDidFinishWithResultError(
    MailComposeViewController&, MailComposeResult, const std::optional<QString>&) {
    // A finish with nothing counted as shown only sets the count back to 0, so a count of -1
    // becomes 0.
    if (getPresentCount() < 1) {
        getPresentCount() = 0;
        return;
    }
    // A finish that arrives while the presentation is still running, or off the main thread, is
    // tried again kStepDelay after a hop to the main queue; the result and error are not used
    // either way.
    if (m_isPresenting || !RunLoop::main().isMainThread()) {
        const std::weak_ptr<int> alive = m_lifeToken;
        MainQueue::async([this, alive] {
            RunLoop::main().performAfterDelay(kStepDelay, [this, alive] {
                if (!alive.expired() && m_composer)
                    mailComposeControllerDidFinishWithResultError(*m_composer,
                                                                  MailComposeResult::Sent, {});
            });
        });
        return;
    }
    dismissComposer();
}

void ModalEmailController::dismissComposer() {
    // The count drops before the dismissal runs, so a new request is no longer refused for this
    // composer.
    --getPresentCount();
    const std::weak_ptr<int> alive = m_lifeToken;
    m_parentController->dismissViewControllerAnimated(true, [this, alive] {
        if (alive.expired())
            return;
        // The handler is moved out and cleared before it runs, so it runs only once.
        CompletionHandler completion = std::move(m_currentCompletionHandler);
        m_currentCompletionHandler = nullptr;
        if (completion)
            completion();
        // The composer is still inside its own dismissal here: it is replaced and this
        // presenter ended on the next turn of the loop.
        RunLoop::main().post([this, alive] {
            if (alive.expired())
                return;
            m_composer = nullptr;
            cycleSharedMailComposeViewController();
            end();
        });
    });
}

void ModalEmailController::showMailUnavailableAlert() {
    // The alert is kept in shared state so it lives while shown; a later one replaces it.
    shared().unavailableAlert = std::make_unique<ui::AlertView>(
        localized("Error"), localized("Email is not configured on this device"), nullptr,
        localized("Close"));
    shared().unavailableAlert->show();
}

void ModalEmailController::end() {
    // After this the set no longer keeps the presenter alive, so callers return right after it.
    shared().presenters.release(this);
}

std::size_t ModalEmailController::livePresenterCount() {
    return shared().presenters.size();
}

void ModalEmailController::reset() {
    // Drops every presenter, the alert and the composer and starts over: initialize runs again on
    // its next call, and the generation bump makes an earlier initialize's answer leave the new
    // state alone.
    shared().presenters.clear();
    shared().unavailableAlert.reset();
    shared().composer.reset();
    shared().presentCount = 0;
    shared().initialized = false;
    ++shared().generation;
}
