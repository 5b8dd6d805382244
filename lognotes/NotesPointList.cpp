/*
 * Keeps the points behind a shared pointer that is copied before a change whenever another holder
 * exists, so a list once shared stays frozen. Every method takes the mutex, and the change count
 * lets a save tell whether its snapshot is still current.
 */
#include "NotesPointList.h"

void NotesPointList::append(const QPointF& point, int times) {
    const std::lock_guard lock(m_mutex);
    // Only the main thread makes new holders, so a list held by no one else stays so.
    if (m_points.use_count() > 1)
        m_points = std::make_shared<std::vector<QPointF>>(*m_points);
    // Every list held here was made as a changeable vector (see replace).
    auto& points = const_cast<std::vector<QPointF>&>(*m_points);
    points.insert(points.end(), static_cast<std::size_t>(times), point);
    ++m_changeCount;
}

void NotesPointList::replace(std::vector<QPointF> points) {
    replace(std::make_shared<std::vector<QPointF>>(std::move(points)));
}

void NotesPointList::replace(Points points) {
    const std::lock_guard lock(m_mutex);
    // A null list from shared() becomes an empty one, so points() can always dereference.
    m_points = points ? std::move(points) : std::make_shared<std::vector<QPointF>>();
    ++m_changeCount;
}

NotesPointList::Snapshot NotesPointList::snapshot() const {
    const std::lock_guard lock(m_mutex);
    return {*m_points, m_changeCount};
}

std::uint64_t NotesPointList::changeCount() const {
    const std::lock_guard lock(m_mutex);
    return m_changeCount;
}

void NotesPointList::setNeedsSave() {
    const std::lock_guard lock(m_mutex);
    m_needsSave = true;
    ++m_changeCount;
}

void NotesPointList::clearNeedsSave() {
    const std::lock_guard lock(m_mutex);
    m_needsSave = false;
}

bool NotesPointList::needsSave() const {
    const std::lock_guard lock(m_mutex);
    return m_needsSave;
}

void NotesPointList::markSavedAt(std::uint64_t changeCount) {
    const std::lock_guard lock(m_mutex);
    // Example: a save snapshots at count 7 and a stroke meanwhile raises it to 8, so the mark
    // stays and a later save runs.
    if (m_changeCount == changeCount)
        m_needsSave = false;
}
