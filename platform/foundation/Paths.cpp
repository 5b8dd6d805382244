#include "Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const QString kAppFolder = QStringLiteral("ostrell-calculator");

QString overrideHome()
{
    return qEnvironmentVariable(Paths::kHomeOverrideVariable);
}

QString dataHome()
{
    const QString home = overrideHome();
    if (!home.isEmpty()) {
        return home;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + kAppFolder;
}

QString cacheHome()
{
    const QString home = overrideHome();
    if (!home.isEmpty()) {
        return home;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u'/' + kAppFolder;
}

} // namespace

QString Paths::libraryDirectory()
{
    return ensured(dataHome() + QStringLiteral("/Library"));
}

QString Paths::cachesDirectory()
{
    return ensured(cacheHome() + QStringLiteral("/Caches"));
}

QString Paths::documentsDirectory()
{
    return ensured(dataHome() + QStringLiteral("/Documents"));
}

QString Paths::preferencesDirectory()
{
    return ensured(libraryDirectory() + QStringLiteral("/Preferences"));
}

QString Paths::ensured(const QString& path)
{
    // A folder that cannot be made shows up as a failed write later, where it is reported.
    QDir().mkpath(path);
    return path;
}
