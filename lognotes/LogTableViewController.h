#pragma once

#include "LogEntry.h"

#include <TableViewController.h>

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

using LogEntryList = std::vector<std::shared_ptr<LogEntry>>;

// The calculation log's controller: for now the log's entries and their file:
// reading it (older one-line-per-record logs are merged on the way), and writing it
// atomically from a snapshot, on the main thread or a background one.
class LogTableViewController : public ui::TableViewController {
public:
    // Reads the saved log.
    LogTableViewController();

    [[nodiscard]] static QString getSaveFilePath();
    // Never fails: a missing or damaged file gives an empty list (and a damaged one is
    // kept aside, since the next save replaces it).
    [[nodiscard]] LogEntryList loadSavedLogEntries();
    // Joins older-form expression, result and spacer records into one entry each.
    void migrateLogEntriesInData(LogEntryList& data) const;
    // Writes the entries when there are unsaved changes; a failed write keeps them unsaved.
    void saveLogEntries();

    // The entries, oldest first. Main thread; a change made while a background save may
    // run holds lockData() and then calls setNeedsSave().
    [[nodiscard]] LogEntryList& data() { return m_data; }
    [[nodiscard]] std::unique_lock<std::mutex> lockData() { return std::unique_lock(m_dataMutex); }
    [[nodiscard]] bool needsSave() const { return m_changeCount > m_savedCount; }
    void setNeedsSave() { ++m_changeCount; }

    // The archive of a list: its element list at the archive's top level.
    [[nodiscard]] static QByteArray encodeLogEntries(const LogEntryList& entries);
    // Throws KeyedArchiveError when the bytes hold no list of log entries.
    [[nodiscard]] static LogEntryList decodeLogEntries(const QByteArray& bytes);

    static constexpr const char* saveFileName = "calculator_log.txt";

private:
    void clearNeedsSaveUpTo(std::uint64_t changeCount);
    [[nodiscard]] LogEntryList snapshot(std::uint64_t& changeCount);

    LogEntryList m_data;
    std::mutex m_dataMutex;
    // needsSave is "a change was made after the last complete save", so a save that
    // overlaps a change leaves it set.
    std::atomic<std::uint64_t> m_changeCount{0};
    std::atomic<std::uint64_t> m_savedCount{0};
};
