#include "OrderedSaves.h"

bool OrderedSaves::write(std::uint64_t changeCount, const std::function<bool()>& write) {
    const std::lock_guard lock(m_mutex);
    if (changeCount < m_writtenCount)
        return true;
    if (!write())
        return false;
    m_writtenCount = changeCount;
    return true;
}
