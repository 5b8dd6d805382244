/*
 * Hands the read result from the reading thread to the main thread under one mutex. publish sets
 * the flag and wakes any waiter, and each take empties the slot, so a second take returns none.
 */
#include "NotesFileLoad.h"

#include <utility>

void NotesFileLoad::publish(Points points) {
    {
        const std::lock_guard lock(m_mutex);
        m_published = true;
        m_points = std::move(points);
    }
    m_read.notify_all();
}

std::optional<NotesFileLoad::Points> NotesFileLoad::take() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_points, std::nullopt);
}

std::optional<NotesFileLoad::Points> NotesFileLoad::waitAndTake(std::chrono::milliseconds bound) {
    std::unique_lock lock(m_mutex);
    m_read.wait_for(lock, bound, [this] { return m_published; });
    return std::exchange(m_points, std::nullopt);
}
