#include "BoundedFile.h"

#include "RegularFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>

namespace {

BoundedFile::Result tooLarge(const QString& path, qint64 maxBytes) {
    return {BoundedFile::Verdict::TooLarge,
            {},
            QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes)};
}

} // namespace

BoundedFile::Result BoundedFile::read(const QString& path, qint64 maxBytes) {
    // A blocked open would hold the start, or a loading thread the program's end.
    QFile file(path);
    if (const int error = RegularFile::openFile(file, O_RDONLY, QIODevice::ReadOnly)) {
        const Verdict verdict =
            error == ENOENT || error == ENOTDIR ? Verdict::Missing : Verdict::Unreadable;
        return {verdict, {}, RegularFile::describe(error)};
    }
    const qint64 size = file.size();
    if (size > maxBytes)
        return tooLarge(path, maxBytes);
    // Read as much as the size says and a byte more: asked for the whole bound at once, Qt
    // grows its buffer towards the bound (about 50 ms for a 9 MB file under a 64 MB bound).
    // The byte more tells a file that grew since its size was taken (or reports none, as
    // /proc does): it is read on up to one byte more than allowed.
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() > size)
        bytes += file.read(maxBytes + 1 - bytes.size());
    if (bytes.size() > maxBytes)
        return tooLarge(path, maxBytes);
    if (file.error() != QFileDevice::NoError)
        return {Verdict::Unreadable, {}, file.errorString()};
    return {Verdict::Read, std::move(bytes), {}};
}
