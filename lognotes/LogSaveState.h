#pragma once

#include <QByteArray>
#include <QString>

#include <OrderedSaves.h>
#include <atomic>
#include <cstdint>

// What has changed in the log and what of it is on disk. Background saves hold it
// shared, so a save still running when the log goes away finishes safely.
class LogSaveState {
public:
    void recordChange() { ++m_changeCount; }
    [[nodiscard]] std::uint64_t changeCount() const { return m_changeCount; }
    // A change was made after the last complete save, and the file may be written.
    [[nodiscard]] bool needsSave() const { return !m_fileKept && m_changeCount > m_savedCount; }
    // The file exists but could not be read: nothing is saved over it from now on.
    void keepFileAsItIs() { m_fileKept = true; }
    void markSavedUpTo(std::uint64_t changeCount);

    // Writes the log as it was at `changeCount`, one write at a time. A save overtaken
    // by a newer one writes nothing, so the file never goes back to older content.
    // False when the write failed (the failure is in the system log).
    bool writeInOrder(std::uint64_t changeCount, const QString& path, const QByteArray& bytes);

private:
    std::atomic<std::uint64_t> m_changeCount{0};
    std::atomic<std::uint64_t> m_savedCount{0};
    std::atomic<bool> m_fileKept{false};
    OrderedSaves m_writes;
};
