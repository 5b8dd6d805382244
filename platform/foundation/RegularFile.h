#pragma once

#include <QIODevice>
#include <QString>

class QFile;

// Opens a file the app keeps without ever waiting: a named pipe with no other end, a
// terminal or a device could block open() or read() for ever, and only a regular file
// is one the app wrote. Anything else is not opened.
class RegularFile {
public:
    RegularFile() = delete;

    // open(2) `flags` with O_NONBLOCK, O_NOCTTY and O_CLOEXEC added. The descriptor, or
    // -1 with errno set (EINVAL for what is not a regular file).
    [[nodiscard]] static int open(const QString& path, int flags);
    // Opens `file`, already named, in `mode` on such a descriptor. 0, or the errno of the
    // failure.
    [[nodiscard]] static int openFile(QFile& file, int flags, QIODevice::OpenMode mode);
    // What a failure of openFile() means, for a log line.
    [[nodiscard]] static QString describe(int error);
};
