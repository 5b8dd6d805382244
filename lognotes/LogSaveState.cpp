/*
 * Serialises log writes through m_writes and, after each successful one, raises the saved count so
 * that needsSave reflects what is on disk.
 */
#include "LogSaveState.h"

#include <AtomicFile.h>
#include <SaveOutcome.h>
#include <SystemLog.h>

void LogSaveState::markSavedUpTo(std::uint64_t changeCount) {
    // Two saves may overlap; the one that saw fewer changes must not win.
    std::uint64_t saved = m_savedCount;
    // On failure compare_exchange_weak reloads `saved`, and the loop ends once it is at or above
    // changeCount. If saves of changes 5 and 3 finish in either order, the count ends at 5.
    while (saved < changeCount && !m_savedCount.compare_exchange_weak(saved, changeCount)) {
    }
}

bool LogSaveState::writeInOrder(std::uint64_t changeCount, const QString& path,
                                const QByteArray& bytes) {
    const bool written = m_writes.write(changeCount, [&] {
        const bool saved = AtomicFile::write(path, bytes);
        if (!saved)
            SystemLog::write("Error writing log entries to disk.");
        SaveOutcome::report(SaveOutcome::Kind::Log, saved, path);
        return saved;
    });
    if (written)
        markSavedUpTo(changeCount);
    return written;
}
