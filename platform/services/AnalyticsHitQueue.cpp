#include "AnalyticsHitQueue.h"

#include <Paths.h>
#include <RegularFile.h>
#include <SystemLog.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>

void AnalyticsHitQueue::append(AnalyticsHit hit) {
    m_hits.push_back(std::move(hit));
}

void AnalyticsHitQueue::dispatch() {
    if (m_hits.empty()) {
        return;
    }
    // Unbuffered: what a write could not put on the disk is known at once, with nothing
    // left in a buffer for a later flush to add.
    // Never waits: a named pipe in the file's place would block open() on the main thread.
    QFile file(hitsFilePath());
    if (const int error = RegularFile::openFile(file, O_WRONLY | O_APPEND | O_CREAT,
                                                QIODevice::WriteOnly | QIODevice::Append |
                                                    QIODevice::Unbuffered)) {
        SystemLog::write("Analytics dispatch failed, cannot open %@: %@", file.fileName(),
                         RegularFile::describe(error));
        return;
    }
    const qint64 whole = file.size();
    QByteArray lines;
    for (const AnalyticsHit& hit : m_hits) {
        lines += jsonLine(hit) + '\n';
    }
    if (file.write(lines) != lines.size()) {
        const QString reason = file.errorString();
        // The part that reached the disk is taken back, so no later line joins a cut one.
        (void)file.resize(whole);
        SystemLog::write("Analytics dispatch failed, cannot write %@: %@", file.fileName(), reason);
        return;
    }
    for (const AnalyticsHit& hit : m_hits) {
        SystemLog::write("Analytics hit recorded: %@", jsonLine(hit));
    }
    m_hits.clear();
}

QString AnalyticsHitQueue::hitsFilePath() {
    return Paths::libraryDirectory() + u'/' + QLatin1String(kHitsFileName);
}

QByteArray AnalyticsHitQueue::jsonLine(const AnalyticsHit& hit) {
    QJsonObject object;
    for (auto field = hit.cbegin(); field != hit.cend(); ++field) {
        QString name = field.key();
        if (name.startsWith(u'&')) {
            name.remove(0, 1);
        }
        object.insert(name, field.value());
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
