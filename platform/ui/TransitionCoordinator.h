#pragma once

#include <QTransform>

#include <functional>
#include <vector>

namespace ui {

// Describes a change of the window's size (a rotation or a split-view resize) to the
// controllers: animations given here run inside the transition's own animation, and
// completions run once it has ended.
class TransitionCoordinator {
public:
    using Block = std::function<void(TransitionCoordinator&)>;

    TransitionCoordinator(double duration, const QTransform& targetTransform)
        : m_duration(duration), m_targetTransform(targetTransform) {}

    [[nodiscard]] double transitionDuration() const { return m_duration; }
    // The rotation the interface makes relative to the device: identity without one.
    [[nodiscard]] QTransform targetTransform() const { return m_targetTransform; }
    void animateAlongsideTransition(Block alongside, Block completion = {});

    // Run by the window that performs the transition.
    void runAlongside();
    void runCompletions();

private:
    double m_duration;
    QTransform m_targetTransform;
    std::vector<Block> m_alongside;
    std::vector<Block> m_completions;
};

} // namespace ui
