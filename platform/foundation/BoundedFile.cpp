#include "BoundedFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

BoundedFile::Result tooLarge(const QString& path, qint64 maxBytes) {
    return {BoundedFile::Verdict::TooLarge,
            {},
            QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes)};
}

BoundedFile::Result unreadable(const char* why) {
    return {BoundedFile::Verdict::Unreadable, {}, QString::fromLocal8Bit(why)};
}

// Opens without waiting: a named pipe with no writer, a terminal or a device could block
// open() or read() for ever, and only a regular file is a file that was saved. A blocked
// open would hold the start, or a loading thread the program's end.
BoundedFile::Result openRegular(const QString& path, QFile& file) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        BoundedFile::Result result = unreadable(std::strerror(error));
        if (error == ENOENT || error == ENOTDIR)
            result.verdict = BoundedFile::Verdict::Missing;
        return result;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return unreadable("not a regular file");
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable("cannot be opened");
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
