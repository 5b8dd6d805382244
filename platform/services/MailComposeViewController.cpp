/*
 * Holds a MailMessage changed only through the setters and mirrors it into labels and a body view
 * once the view is loaded. Send passes the message to MailHandOver::current() and waits; Cancel,
 * Escape or the hand-over's answer all end in finish(), which tells the delegate once. The weak
 * pointer taken from m_alive keeps a late answer from touching a destroyed controller, and
 * m_finished keeps it from reporting after a Cancel.
 */
#include "MailComposeViewController.h"

#include "AlertView.h"
#include "BarButtonItem.h"
#include "Font.h"
#include "Label.h"
#include "MailBodyView.h"
#include "MailHandOver.h"
#include "NavigationBar.h"
#include "NavigationItem.h"

namespace {

constexpr double kMargin = 12.0;
constexpr double kLineHeight = 30.0;

// Shared look of the three one-line labels above the body.
std::unique_ptr<ui::Label> makeLine() {
    auto label = std::make_unique<ui::Label>();
    label->setFont(ui::Font::systemFontOfSize(15));
    label->setTextColor(QColor(60, 60, 60));
    return label;
}

} // namespace

// m_alive is owned only here, so it expires when the controller is destroyed, and the send
// callback checks that.
MailComposeViewController::MailComposeViewController() : m_alive(std::make_shared<bool>(true)) {
    setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
}

MailComposeViewController::~MailComposeViewController() = default;

bool MailComposeViewController::canSendMail() {
    return MailHandOver::current().isAvailable();
}

void MailComposeViewController::askCanSendMail(std::function<void(bool)> answer) {
    MailHandOver::current().askAvailable(std::move(answer));
}

void MailComposeViewController::setToRecipients(const QStringList& recipients) {
    m_message.recipients = recipients;
    refreshContent();
}

void MailComposeViewController::setSubject(const QString& subject) {
    m_message.subject = subject;
    refreshContent();
}

void MailComposeViewController::setMessageBodyIsHTML(const QString& body, bool isHtml) {
    m_message.body = body;
    m_message.bodyIsHtml = isHtml;
    refreshContent();
}

void MailComposeViewController::addAttachmentDataMimeTypeFileName(const QByteArray& data,
                                                                  const QString& mimeType,
                                                                  const QString& fileName) {
    // hasAttachment() tests for a null array, so null data is stored as an empty non-null array; a
    // zero-byte attachment still counts and its line shows.
    m_message.attachmentData = data.isNull() ? QByteArray("") : data;
    m_message.attachmentMimeType = mimeType;
    m_message.attachmentFileName = fileName;
    refreshContent();
}

void MailComposeViewController::setNavigationBarStyleBlack(bool black) {
    m_barBlack = black;
    // Before loadView there is no bar; loadView applies the stored style.
    if (m_bar)
        m_bar->setBarStyle(black ? ui::BarStyle::Black : ui::BarStyle::Default);
}

void MailComposeViewController::send() {
    // Ignores a Send after the delegate was told or while a hand-over is still waiting.
    if (m_finished || m_sending)
        return;
    m_sending = true;
    // The callback can run after the controller is gone, so it captures a weak pointer and checks
    // it before using this.
    MailHandOver::current().send(m_message,
                                 [alive = std::weak_ptr<bool>(m_alive), this](bool handedOver) {
                                     // Cancelled meanwhile: the sheet has answered.
                                     if (alive.expired() || m_finished)
                                         return;
                                     m_sending = false;
                                     if (handedOver) {
                                         finish(MailComposeResult::Sent, std::nullopt);
                                         return;
                                     }
                                     showSendFailedAlert();
                                     // The failure carries sendFailedMessage as its error, the
                                     // same text the alert shows.
                                     finish(MailComposeResult::Failed, sendFailedMessage);
                                 });
}

void MailComposeViewController::showSendFailedAlert() {
    // Outlives the sheet, which goes as soon as its presenter hears of the failure.
    ui::AlertView::showUnowned(QStringLiteral("Cannot Send Mail"), sendFailedMessage,
                               QStringLiteral("OK"));
}

void MailComposeViewController::cancel() {
    // Also while the mail program decides: what it does then is no longer waited for.
    finish(MailComposeResult::Cancelled, std::nullopt);
}

void MailComposeViewController::finish(MailComposeResult result,
                                       const std::optional<QString>& error) {
    // Only the first of Send's answer and Cancel counts; without a delegate the controller is
    // still marked finished, so later answers are dropped.
    if (m_finished)
        return;
    m_finished = true;
    if (m_delegate)
        m_delegate->mailComposeControllerDidFinishWithResultError(*this, result, error);
}

void MailComposeViewController::loadView() {
    // Starting size of the sheet; viewWillLayoutSubviews places the subviews from the actual
    // bounds.
    auto root = std::make_unique<ui::View>(QRectF(0, 0, 540, 620));
    root->setBackgroundColor(Qt::white);
    auto bar = std::make_unique<ui::NavigationBar>();
    auto item = std::make_unique<ui::NavigationItem>(QStringLiteral("New Message"));
    item->setLeftBarButtonItem(
        std::make_unique<ui::BarButtonItem>(ui::BarButtonSystemItem::Cancel, [this] { cancel(); }));
    item->setRightBarButtonItem(std::make_unique<ui::BarButtonItem>(
        QStringLiteral("Send"), ui::BarButtonItemStyle::Done, [this] { send(); }));
    bar->pushNavigationItem(std::move(item), false);
    // addSubview takes the unique_ptr, and the returned pointer is kept in the member.
    m_bar = root->addSubview(std::move(bar));
    m_recipients = root->addSubview(makeLine());
    m_subject = root->addSubview(makeLine());
    m_attachment = root->addSubview(makeLine());
    m_body = root->addSubview(std::make_unique<MailBodyView>());
    setView(std::move(root));
    // Applies any style and content set before the view existed.
    setNavigationBarStyleBlack(m_barBlack);
    refreshContent();
}

void MailComposeViewController::viewWillLayoutSubviews() {
    const QRectF bounds = view()->bounds();
    const double width = bounds.width() - 2 * kMargin;
    m_bar->setFrame(QRectF(0, 0, bounds.width(), ui::NavigationBar::height));
    double y = ui::NavigationBar::height + kMargin / 2;
    // Stacks the lines under the bar; a hidden line still gets a frame but takes no height. With
    // bar height h and the attachment hidden, y ends at h + 66 and the body starts at h + 72.
    for (ui::Label* line : {m_recipients, m_subject, m_attachment}) {
        line->setFrame(QRectF(kMargin, y, width, kLineHeight));
        if (!line->isHidden())
            y += kLineHeight;
    }
    // The height is counted from y rather than from the body's top, so the body ends kMargin / 2
    // above the bottom edge.
    m_body->setFrame(QRectF(kMargin, y + kMargin / 2, width, bounds.height() - y - kMargin));
}

QString MailComposeViewController::attachmentLine() const {
    return QStringLiteral("Attachment: %1").arg(m_message.attachmentFileName);
}

void MailComposeViewController::refreshContent() {
    // m_body is set last in loadView, so it stands for all the subviews being in place; setters
    // called earlier only update m_message.
    if (!m_body)
        return;
    m_recipients->setText(
        QStringLiteral("To: %1").arg(m_message.recipients.join(QStringLiteral(", "))));
    m_subject->setText(QStringLiteral("Subject: %1").arg(m_message.subject));
    m_attachment->setText(attachmentLine());
    // Without an attachment the line is hidden, and the layout then skips it.
    m_attachment->setHidden(!m_message.hasAttachment());
    m_body->setBody(m_message.body, m_message.bodyIsHtml);
    view()->setNeedsLayout();
}
