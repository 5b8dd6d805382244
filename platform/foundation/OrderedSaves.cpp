/*
 * Writes are serialised by m_mutex and compared with the last written change count; handed-over
 * saves are counted under a separate mutex and condition variable.
 */
#include "OrderedSaves.h"

bool OrderedSaves::write(std::uint64_t changeCount, const std::function<bool()>& write) {
    const std::lock_guard lock(m_mutex);
    // Only older changes are skipped; an equal count writes again.
    if (changeCount < m_writtenCount)
        return true;
    if (!write())
        return false;
    m_writtenCount = changeCount;
    return true;
}

std::uint64_t OrderedSaves::writtenCount() const {
    return m_writtenCount;
}

void OrderedSaves::handedOver() {
    const std::lock_guard lock(m_pendingMutex);
    ++m_pending;
}

void OrderedSaves::ended() {
    {
        const std::lock_guard lock(m_pendingMutex);
        --m_pending;
    }
    m_pendingChanged.notify_all();
}

void OrderedSaves::waitUntilEnded() {
    std::unique_lock lock(m_pendingMutex);
    m_pendingChanged.wait(lock, [this] { return m_pending == 0; });
}
