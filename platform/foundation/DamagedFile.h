#pragma once

#include <QString>

#include <optional>

// Keeps a file that could not be read beside it as "<name>.corrupt" (or
// "<name>.corrupt.1", ".2", ...), so that a later write of a fresh file never
// silently loses what the damaged one held.
class DamagedFile {
public:
    DamagedFile() = delete;

    // Renames the file; returns where it went, none if it could not be moved.
    [[nodiscard]] static std::optional<QString> moveAside(const QString& path);
    // Copies the file and leaves it in place. A file that already has an identical
    // copy aside is not copied again, so reading it on every launch adds nothing.
    [[nodiscard]] static std::optional<QString> copyAside(const QString& path);
};
