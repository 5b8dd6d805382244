#include "AtomicFile.h"

#include <QSaveFile>

namespace {

// Every step is checked: a buffered write reports a full disk only when the buffer is
// flushed, and the flush inside commit() would let an empty file replace the old one.
bool writeAndFlush(QSaveFile& file, const QByteArray& data) {
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush() &&
           file.error() == QFileDevice::NoError;
}

} // namespace

bool AtomicFile::write(const QString& path, const QByteArray& data, QString* error) {
    QSaveFile file(path);
    if (writeAndFlush(file, data) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}
