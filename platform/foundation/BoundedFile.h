#pragma once

#include <QByteArray>
#include <QString>

#include <QtGlobal>

// Reads a saved file whose kind has a greatest size. A larger file is none that was
// saved here: it is judged by its size before a byte of it is read, so a huge or
// sparse file costs neither time nor memory. Anything but a regular file (a named pipe,
// a device, a socket, a folder) is unreadable: it is neither read nor waited for.
class BoundedFile {
public:
    enum class Verdict { Missing, Unreadable, TooLarge, Read };
    struct Result {
        Verdict verdict = Verdict::Missing;
        QByteArray bytes; // only when read
        QString error;    // why it was not read
    };

    BoundedFile() = delete;

    [[nodiscard]] static Result read(const QString& path, qint64 maxBytes);
};
