#include "DamagedFile.h"

#include "RegularFile.h"

#include <QFile>

#include <algorithm>

#include <fcntl.h>

namespace {

QString asideName(const QString& path, int n) {
    const QString name = path + QStringLiteral(".corrupt");
    return n == 0 ? name : name + u'.' + QString::number(n);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only a copy of the same size is read, a piece at a time, and only as far as it agrees:
// copies kept earlier (perhaps huge) cost neither memory nor a read of their own.
bool holds(const QString& path, const QByteArray& bytes) {
    // Nor is anything but a regular file opened: a named pipe reports the size of an empty
    // copy, and a plain open() would wait for a writer.
    QFile file(path);
    if (RegularFile::openFile(file, O_RDONLY, QIODevice::ReadOnly) != 0 ||
        file.size() != bytes.size())
        return false;
    constexpr qsizetype kPiece = 64 * 1024;
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const QByteArrayView expected = QByteArrayView(bytes).sliced(at).first(
            std::min(kPiece, bytes.size() - at));
        if (file.read(expected.size()) != expected)
            return false;
    }
    return file.read(1).isEmpty();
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
        if (holds(aside, bytes))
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
