#include "DamagedFile.h"

#include <QFile>

namespace {

QString asideName(const QString& path, int n) {
    const QString name = path + QStringLiteral(".corrupt");
    return n == 0 ? name : name + u'.' + QString::number(n);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

std::optional<QString> DamagedFile::moveAside(const QString& path) {
    QString aside = asideName(path, 0);
    for (int n = 1; QFile::exists(aside); ++n)
        aside = asideName(path, n);
    if (!QFile::rename(path, aside))
        return std::nullopt;
    return aside;
}

std::optional<QString> DamagedFile::copyAside(const QString& path) {
    if (!QFile::exists(path))
        return std::nullopt;
    return keepCopy(path, contents(path));
}

std::optional<QString> DamagedFile::keepCopy(const QString& path, const QByteArray& bytes) {
    QString aside = asideName(path, 0);
    for (int n = 1; QFile::exists(aside); ++n) {
        if (contents(aside) == bytes)
            return aside;
        aside = asideName(path, n);
    }
    QFile file(aside);
    // NewOnly: never replace a copy kept earlier, even one made since the name was chosen.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(bytes) != bytes.size() || !file.flush())
        return std::nullopt;
    return aside;
}
