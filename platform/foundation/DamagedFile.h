#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Keeps data that could not be read beside its file as "<path>.corrupt" (or
// "<path>.corrupt.1", ".2", ...), so that a later write of a fresh file never silently
// loses what the damaged one held. No later write replaces a kept copy.
class DamagedFile {
public:
    DamagedFile() = delete;

    // Renames the file; returns where it went, none if it could not be moved.
    [[nodiscard]] static std::optional<QString> moveAside(const QString& path);
    // Copies the file and leaves it in place.
    [[nodiscard]] static std::optional<QString> copyAside(const QString& path);
    // Writes `bytes` beside `path`. Bytes that already have an identical copy aside are
    // not written again, so meeting the same damage on every launch adds nothing. Only
    // copies of the same size are read to tell, so the cost is bounded by `bytes`.
    [[nodiscard]] static std::optional<QString> keepCopy(const QString& path,
                                                         const QByteArray& bytes);
};
