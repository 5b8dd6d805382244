#pragma once

#include "GestureRecognizer.h"

namespace ui {

enum class SwipeDirection { Right = 1, Left = 2, Up = 4, Down = 8 };

// A quick stroke in one direction: recognized once the finger has travelled far
// enough that way, soon enough, without drifting much sideways.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    [[nodiscard]] SwipeDirection direction() const { return m_direction; }
    void setDirection(SwipeDirection direction) { m_direction = direction; }
    [[nodiscard]] int numberOfTouchesRequired() const { return 1; }

    void touchesBeganWithEvent(const TouchSet& touches, Event* event) override;
    void touchesMovedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;

    static constexpr double minimumDistance = 50.0;
    static constexpr double maximumDuration = 0.6;
    static constexpr double maximumDrift = 0.6; // sideways travel per point along the direction

private:
    void evaluate(const Touch& touch);

    SwipeDirection m_direction = SwipeDirection::Right;
    QPointF m_start;
    double m_startTime = 0.0;
};

} // namespace ui
