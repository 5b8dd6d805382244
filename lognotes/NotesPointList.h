#pragma once

#include <QPointF>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The notes' touch points, shared between the main thread (which alone changes them)
// and the replay and save threads (which share or copy them). Every change to the notes,
// points or text, moves the change count on and marks the notes as needing a save; a
// save clears that mark only when nothing changed since the copy it wrote.
//
// The points are held in a shared list that is never changed while someone else holds
// it: undo steps and the replay take the list itself, not a copy, and the next change
// after that copies it first.
class NotesPointList {
public:
    using Points = std::shared_ptr<const std::vector<QPointF>>;

    struct Snapshot {
        std::vector<QPointF> points;
        std::uint64_t changeCount = 0;
    };

    // Main thread: read without a copy; only the main thread writes.
    [[nodiscard]] const std::vector<QPointF>& points() const { return *m_points; }
    // Main thread: the points as they are now, shared rather than copied.
    [[nodiscard]] Points shared() const { return m_points; }
    void append(const QPointF& point, int times = 1);
    void replace(std::vector<QPointF> points);
    // Takes a list from shared() back.
    void replace(Points points);

    [[nodiscard]] Snapshot snapshot() const;
    [[nodiscard]] std::uint64_t changeCount() const;

    void setNeedsSave();
    void clearNeedsSave();
    [[nodiscard]] bool needsSave() const;
    // Clears the mark when the notes are still as they were at `changeCount`.
    void markSavedAt(std::uint64_t changeCount);

private:
    mutable std::mutex m_mutex;
    Points m_points = std::make_shared<std::vector<QPointF>>();
    std::uint64_t m_changeCount = 0;
    bool m_needsSave = false;
};
