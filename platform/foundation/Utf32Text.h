#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text files in UTF-32: a byte-order mark, then the characters little-endian.
// Reading honours either byte-order mark; without one, little-endian is assumed.
class Utf32Text {
public:
    Utf32Text() = delete;

    [[nodiscard]] static QByteArray encode(const QString& text);
    // The size of encode(text) in bytes.
    [[nodiscard]] static qint64 encodedSize(const QString& text);
    // The most characters (code points) whose encoding fits in `maxBytes`.
    [[nodiscard]] static constexpr qint64 maxLength(qint64 maxBytes) { return maxBytes / 4 - 1; }
    // None when the bytes are not UTF-32 (a partial character or an invalid code point).
    [[nodiscard]] static std::optional<QString> decode(const QByteArray& bytes);

    // Atomic; on failure returns false and says why in `error`.
    [[nodiscard]] static bool write(const QString& path, const QString& text,
                                    QString* error = nullptr);
    // None when the file is missing, larger than `maxBytes`, not UTF-32 or mostly NULs, or
    // when its text, written back with encode(), would be larger than `maxBytes` (a file
    // without a byte-order mark): so whatever it returns can be saved and read again.
    [[nodiscard]] static std::optional<QString> read(const QString& path, qint64 maxBytes,
                                                     QString* error = nullptr);
    // The text of a file's bytes, as read() takes it; `path` names it in `error`.
    [[nodiscard]] static std::optional<QString> decodeFile(const QByteArray& bytes,
                                                           const QString& path, qint64 maxBytes,
                                                           QString* error = nullptr);
};
