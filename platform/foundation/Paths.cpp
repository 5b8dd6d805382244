#include "Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const QString kAppFolder = QStringLiteral("ostrell-calculator");

// The app's folder under the user's data or cache home, or the override folder.
QString appHome(QStandardPaths::StandardLocation location) {
    const QString home = qEnvironmentVariable(Paths::kHomeOverrideVariable);
    if (!home.isEmpty()) {
        return home;
    }
    return QStandardPaths::writableLocation(location) + u'/' + kAppFolder;
}

} // namespace

QString Paths::libraryDirectory() {
    return ensured(appHome(QStandardPaths::GenericDataLocation) + QStringLiteral("/Library"));
}

QString Paths::cachesDirectory() {
    return ensured(appHome(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Caches"));
}

QString Paths::documentsDirectory() {
    return ensured(appHome(QStandardPaths::GenericDataLocation) + QStringLiteral("/Documents"));
}

QString Paths::preferencesDirectory() {
    return ensured(libraryDirectory() + QStringLiteral("/Preferences"));
}

QString Paths::ensured(const QString& path) {
    // A folder that cannot be made shows up as a failed write later, where it is reported.
    QDir().mkpath(path);
    return path;
}
