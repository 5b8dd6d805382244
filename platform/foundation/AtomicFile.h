#pragma once

#include <QByteArray>
#include <QString>

// Whole-file writes that replace the old file only once the new one is complete,
// so a failed or interrupted write leaves the previous file intact.
class AtomicFile {
public:
    AtomicFile() = delete;

    // On failure returns false and, when asked, says why in `error`.
    [[nodiscard]] static bool write(const QString& path, const QByteArray& data,
                                    QString* error = nullptr);
};
