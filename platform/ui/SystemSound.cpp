/*
 * Holds a path to an existing file and plays it by starting an external player detached, so play()
 * neither waits nor reports failure.
 */
#include "SystemSound.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ui {

std::optional<SystemSound> SystemSound::createWithFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return SystemSound(path);
}

void SystemSound::play() const {
    // The player is looked up once per process, preferring paplay; without either, play() does
    // nothing.
    static const QString player = [] {
        for (const char* name : {"paplay", "aplay"})
            if (QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
                !found.isEmpty())
                return found;
        return QString();
    }();
    if (player.isEmpty())
        return;
    QStringList arguments;
    if (player.endsWith(QLatin1String("aplay")))
        arguments << QStringLiteral("-q");
    arguments << m_path;
    QProcess::startDetached(player, arguments);
}

} // namespace ui
