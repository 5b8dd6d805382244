/*
 * Forwards writes and seeks to the wrapped file and sets m_failed on any failed seek or short
 * write, so failed() reports what the writer itself may ignore.
 */
#include "CheckedWrites.h"

bool CheckedWrites::open(OpenMode mode) {
    if ((mode & ReadOnly) || !m_file.isWritable())
        return false;
    return QIODevice::open(mode | Unbuffered);
}

bool CheckedWrites::seek(qint64 position) {
    if (!m_file.seek(position)) {
        m_failed = true;
        return false;
    }
    // The device's own position moves only after the file's seek has succeeded.
    return QIODevice::seek(position);
}

qint64 CheckedWrites::readData(char* /*data*/, qint64 /*maxSize*/) {
    return -1; // write only
}

qint64 CheckedWrites::writeData(const char* data, qint64 size) {
    const qint64 written = m_file.write(data, size);
    if (written != size)
        m_failed = true;
    return written;
}
