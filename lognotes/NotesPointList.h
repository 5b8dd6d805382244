#pragma once

#include <QPointF>

#include <cstdint>
#include <mutex>
#include <vector>

// The notes' touch points, shared between the main thread (which alone changes them)
// and the replay and save threads (which take copies). Every change to the notes,
// points or text, moves the change count on and marks the notes as needing a save; a
// save clears that mark only when nothing changed since the copy it wrote.
class NotesPointList {
public:
    struct Snapshot {
        std::vector<QPointF> points;
        std::uint64_t changeCount = 0;
    };

    // Main thread: read without a copy; only the main thread writes.
    [[nodiscard]] const std::vector<QPointF>& points() const { return m_points; }
    void append(const QPointF& point, int times = 1);
    void replace(std::vector<QPointF> points);

    [[nodiscard]] Snapshot snapshot() const;
    [[nodiscard]] std::uint64_t changeCount() const;

    void setNeedsSave();
    void clearNeedsSave();
    [[nodiscard]] bool needsSave() const;
    // Clears the mark when the notes are still as they were at `changeCount`.
    void markSavedAt(std::uint64_t changeCount);

private:
    mutable std::mutex m_mutex;
    std::vector<QPointF> m_points;
    std::uint64_t m_changeCount = 0;
    bool m_needsSave = false;
};
