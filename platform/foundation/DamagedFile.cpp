#include "DamagedFile.h"

#include <QFile>

namespace {

QString freeAsideName(const QString& path) {
    QString aside = path + QStringLiteral(".corrupt");
    for (int n = 1; QFile::exists(aside); ++n) {
        aside = path + QStringLiteral(".corrupt.") + QString::number(n);
    }
    return aside;
}

} // namespace

std::optional<QString> DamagedFile::moveAside(const QString& path) {
    const QString aside = freeAsideName(path);
    if (!QFile::rename(path, aside)) {
        return std::nullopt;
    }
    return aside;
}

std::optional<QString> DamagedFile::keepCopy(const QString& path, const QByteArray& bytes) {
    const QString aside = freeAsideName(path);
    QFile file(aside);
    // NewOnly: never replace a copy kept earlier, even one made since the name was chosen.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        return std::nullopt;
    }
    return aside;
}
