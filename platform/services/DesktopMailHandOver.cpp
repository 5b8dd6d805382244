#include "DesktopMailHandOver.h"

#include "AtomicFile.h"
#include "SystemLog.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

QString DesktopMailHandOver::program() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

bool DesktopMailHandOver::isAvailable() const {
    return !program().isEmpty();
}

QStringList DesktopMailHandOver::arguments(const MailMessage& message,
                                           const QString& attachmentPath) {
    // xdg-email refuses an option with an empty text, so empty fields are left out.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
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

bool DesktopMailHandOver::send(const MailMessage& message) {
    const QString xdgEmail = program();
    if (xdgEmail.isEmpty())
        return false;
    const QString attachment = writeAttachment(message);
    if (message.hasAttachment() && attachment.isEmpty()) {
        SystemLog::write("Unable to write the mail attachment for the mail client");
        return false;
    }
    return QProcess::startDetached(xdgEmail, arguments(message, attachment));
}
