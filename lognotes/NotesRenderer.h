#pragma once

#include <Image.h>

#include <QPointF>
#include <QSizeF>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Draws touch points over a base picture with the notes' pen: for each run of three
// points a quadratic curve from the midpoint of the first two, bent by the middle one,
// to the midpoint of the last two; a point (0, 0) breaks the stroke. Works on its own
// data only, so a replay can run it on another thread.
class NotesRenderer {
public:
    // Told of the progress (index ÷ count) at stroke breaks and, while `loading`, at
    // every tenth of the list.
    using Progress = std::function<void(float)>;

    struct Result {
        std::optional<ui::Image> picture;
        // The first index whose run of three is not drawn yet.
        std::uint64_t lastPointDrawn = 0;
    };

    NotesRenderer(const QSizeF& size, double scale);

    void setProgressHandler(Progress progress, bool loading);
    // A drawing stops early, with what it drew so far, once `stop` is set (any thread).
    void setStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }
    // Draws the runs of three from `from` on over `base` (none: a clear picture).
    [[nodiscard]] Result render(const std::optional<ui::Image>& base,
                                const std::vector<QPointF>& points, std::uint64_t from) const;

    static constexpr double penWidth = 2.0;

private:
    void report(std::uint64_t index, std::size_t count) const;

    QSizeF m_size;
    double m_scale;
    Progress m_progress;
    bool m_loading = false;
    const std::atomic<bool>* m_stop = nullptr;
};
