#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Keeps data that could not be read for inspection, under the first free name of
// "<path>.corrupt", "<path>.corrupt.1", ...; no later write replaces it.
class DamagedFile {
public:
    DamagedFile() = delete;

    // Moves the file at `path` aside; the name it now has, or none when it could not.
    [[nodiscard]] static std::optional<QString> moveAside(const QString& path);
    // Writes `bytes` beside `path`; the name written, or none when it could not.
    [[nodiscard]] static std::optional<QString> keepCopy(const QString& path,
                                                         const QByteArray& bytes);
};
