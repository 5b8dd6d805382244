#pragma once

#include "Responder.h"

namespace ui {

// The touches of one moment, as handed to touch handlers.
class Event {
public:
    Event(TouchSet touches, double timestamp)
        : m_touches(std::move(touches)), m_timestamp(timestamp) {}

    [[nodiscard]] const TouchSet& allTouches() const { return m_touches; }
    [[nodiscard]] double timestamp() const { return m_timestamp; }

private:
    TouchSet m_touches;
    double m_timestamp;
};

} // namespace ui
