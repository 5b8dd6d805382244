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
    const QByteArray original = contents(path);
    QString aside = asideName(path, 0);
    for (int n = 1; QFile::exists(aside); ++n) {
        if (contents(aside) == original)
            return aside;
        aside = asideName(path, n);
    }
    if (!QFile::copy(path, aside))
        return std::nullopt;
    return aside;
}
