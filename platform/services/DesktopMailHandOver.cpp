#include "DesktopMailHandOver.h"

#include "AtomicFile.h"
#include "DetachedThread.h"
#include "HelperProgram.h"
#include "MainQueue.h"
#include "SystemLog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <sys/resource.h>

QString DesktopMailHandOver::program() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

bool DesktopMailHandOver::isAvailable() const {
    if (program().isEmpty())
        return false;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    bool timedOut = false;
    const std::optional<QByteArray> handler =
        HelperProgram::output(xdgMime,
                              {QStringLiteral("query"), QStringLiteral("default"),
                               QStringLiteral("x-scheme-handler/mailto")},
                              m_queryBound, &timedOut);
    if (timedOut)
        SystemLog::write("xdg-mime did not answer in time; the mail goes to xdg-email");
    return timedOut || (handler && !handler->trimmed().isEmpty());
}

namespace {

constexpr int lowestPriority = 19; // the highest niceness

} // namespace

void DesktopMailHandOver::askAvailable(std::function<void(bool)> answer) {
    // A copy asks, so the question does not depend on this object outliving it. The
    // thread, and the helper and its shell commands that inherit its niceness, yield to
    // the start-up work on a busy machine.
    DetachedThread::detachNewThread([handOver = *this, answer = std::move(answer)] {
        (void)setpriority(PRIO_PROCESS, 0, lowestPriority);
        const bool available = handOver.isAvailable();
        MainQueue::async([answer, available] { answer(available); });
    });
}

QString DesktopMailHandOver::plainBody(const MailMessage& message) {
    if (!message.bodyIsHtml)
        return message.body;
    // Each link becomes its text followed by its address, then the markup goes.
    static const QRegularExpression link(
        QStringLiteral("<a\\s[^>]*href\\s*=\\s*(['\"])(.*?)\\1[^>]*>(.*?)</a\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString html = message.body;
    html.replace(link, QStringLiteral("\\3 (\\2)"));
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

QStringList DesktopMailHandOver::arguments(const MailMessage& message,
                                           const QString& attachmentPath) {
    // xdg-email refuses an option with an empty text, so empty fields are left out.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << plainBody(message);
    if (!attachmentPath.isEmpty())
        arguments << QStringLiteral("--attach") << attachmentPath;
    // xdg-email takes any word that starts with a dash as an option: such a recipient
    // is no address and is left out rather than read as one.
    for (const QString& recipient : message.recipients)
        if (!recipient.isEmpty() && !recipient.startsWith(QLatin1Char('-')))
            arguments << recipient;
    return arguments;
}

QString DesktopMailHandOver::writeAttachment(const MailMessage& message) {
    if (!message.hasAttachment())
        return {};
    QTemporaryDir folder;
    folder.setAutoRemove(false); // the mail client reads it after this program has moved on
    if (!folder.isValid())
        return {};
    // Only the last path component of the given name is used, so the name cannot
    // point outside the folder.
    QString name = QFileInfo(message.attachmentFileName).fileName();
    if (name.isEmpty() || name == QStringLiteral("..") || name == QStringLiteral("."))
        name = QStringLiteral("attachment");
    const QString path = QDir(folder.path()).filePath(name);
    if (!AtomicFile::write(path, message.attachmentData))
        return {};
    return path;
}

void DesktopMailHandOver::send(const MailMessage& message, std::function<void(bool)> done) {
    const QString xdgEmail = program();
    const QString attachment = writeAttachment(message);
    const bool attachmentMissing = message.hasAttachment() && attachment.isEmpty();
    if (attachmentMissing)
        SystemLog::write("Unable to write the mail attachment for the mail client");
    if (xdgEmail.isEmpty() || attachmentMissing) {
        MainQueue::async([done = std::move(done)] { done(false); });
        return;
    }
    HelperProgram::run(xdgEmail, arguments(message, attachment), m_bound, std::move(done));
}
