/*
 * Opens a path without blocking and keeps the descriptor only when it is a regular file. Failures
 * come back as errno values, and describe() gives a short text for a log.
 */
#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int RegularFile::open(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    struct stat status {};
    // fstat is run on the descriptor already open, so the type checked belongs to the very file
    // that would be read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int RegularFile::openFile(QFile& file, int flags, QIODevice::OpenMode mode) {
    const int fd = open(file.fileName(), flags);
    if (fd < 0)
        return errno;
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        // The descriptor is closed here when QFile::open fails, and the failure is given as EIO.
        return EIO;
    }
    return 0;
}

QString RegularFile::describe(int error) {
    return error == EINVAL ? QStringLiteral("not a regular file")
                           : QString::fromLocal8Bit(std::strerror(error));
}
