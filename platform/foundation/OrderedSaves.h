#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

// Saves made on several threads reach their files one at a time and in the order of
// the changes they hold: a save overtaken by a newer one writes nothing, so a slow
// older save can never put older content back over a newer file.
class OrderedSaves {
public:
    // Runs `write` for the content as it was at `changeCount`, unless a save of a later
    // change has already written. False only when `write` ran and failed; a failed
    // write leaves the way open for an older save.
    bool write(std::uint64_t changeCount, const std::function<bool()>& write);
    // The change count of the last successful write; read without waiting for a write
    // in progress.
    [[nodiscard]] std::uint64_t writtenCount() const;

    // Saves handed to other threads are counted from when they are handed over until
    // they end, so the owner can wait for them before the process ends.
    void handedOver();
    void ended();
    void waitUntilEnded();

private:
    std::mutex m_mutex;
    std::atomic<std::uint64_t> m_writtenCount = 0; // changed under m_mutex
    std::mutex m_pendingMutex;
    std::condition_variable m_pendingChanged;
    int m_pending = 0; // guarded by m_pendingMutex
};
