#include "BoundedFile.h"

#include <QFile>

namespace {

BoundedFile::Result tooLarge(const QString& path, qint64 maxBytes) {
    return {BoundedFile::Verdict::TooLarge,
            {},
            QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes)};
}

} // namespace

BoundedFile::Result BoundedFile::read(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const Verdict verdict = file.exists() ? Verdict::Unreadable : Verdict::Missing;
        return {verdict, {}, file.errorString()};
    }
    if (file.size() > maxBytes)
        return tooLarge(path, maxBytes);
    // One byte more than allowed tells a file that grew since its size was taken.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return tooLarge(path, maxBytes);
    if (file.error() != QFileDevice::NoError)
        return {Verdict::Unreadable, {}, file.errorString()};
    return {Verdict::Read, std::move(bytes), {}};
}
