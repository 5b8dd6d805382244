#include "BoundedFile.h"

#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

BoundedFile::Result tooLarge(const QString& path, qint64 maxBytes) {
    return {BoundedFile::Verdict::TooLarge,
            {},
            QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes)};
}

// A blocked open would hold the start, or a loading thread the program's end.
BoundedFile::Result openRegular(const QString& path, QFile& file) {
    const int fd = RegularFile::open(path, O_RDONLY);
    if (fd < 0) {
        const int error = errno;
        const BoundedFile::Verdict verdict = error == ENOENT || error == ENOTDIR
                                                 ? BoundedFile::Verdict::Missing
                                                 : BoundedFile::Verdict::Unreadable;
        return {verdict,
                {},
                error == EINVAL ? QStringLiteral("not a regular file")
                                : QString::fromLocal8Bit(std::strerror(error))};
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {BoundedFile::Verdict::Unreadable, {}, file.errorString()};
    }
    return {BoundedFile::Verdict::Read, {}, {}};
}

} // namespace

BoundedFile::Result BoundedFile::read(const QString& path, qint64 maxBytes) {
    QFile file;
    if (Result opened = openRegular(path, file); opened.verdict != Verdict::Read)
        return opened;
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
