#pragma once

#include <QPointF>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

// The drawing file's points on their way from the thread that reads them to the notes,
// and the notes' word to the loading thread that they have gone. The notes take the
// points once: on the main thread when the replay hands them over, or, when the notes go
// before that, to keep what was drawn while the file was read.
class NotesFileLoad {
public:
    // None: the file exists and could not be read.
    using Points = std::optional<std::vector<QPointF>>;

    // The reading thread.
    void publish(Points points);
    // The points read, once; none while they are not read yet and once taken.
    [[nodiscard]] std::optional<Points> take();
    // Waits up to `bound` for the read first.
    [[nodiscard]] std::optional<Points> waitAndTake(std::chrono::milliseconds bound);

    // The notes have gone: the loading thread stops drawing.
    void stop() { m_stopped = true; }
    [[nodiscard]] const std::atomic<bool>& stopped() const { return m_stopped; }

private:
    std::mutex m_mutex;
    std::condition_variable m_read;
    bool m_published = false;
    std::optional<Points> m_points;
    std::atomic<bool> m_stopped{false};
};
