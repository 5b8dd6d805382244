#pragma once

#include "GestureRecognizer.h"

namespace ui {

// A single tap: the finger lifts within a few points of where it came down.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    void touchesBeganWithEvent(const TouchSet& touches, Event* event) override;
    void touchesMovedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;

private:
    static constexpr double allowedMovement = 10.0;
    QPointF m_start;
};

} // namespace ui
