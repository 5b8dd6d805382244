#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One mail as the composer holds it and hands it over.
struct MailMessage {
    QStringList recipients;
    QString subject;
    QString body;
    bool bodyIsHtml = false;
    QByteArray attachmentData;
    QString attachmentMimeType;
    QString attachmentFileName;

    [[nodiscard]] bool hasAttachment() const { return !attachmentData.isNull(); }
};
