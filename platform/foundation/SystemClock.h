#pragma once

#include "Clock.h"

#include <chrono>

// Real monotonic time, counted from the moment the clock was made.
class SystemClock final : public Clock {
public:
    SystemClock();
    [[nodiscard]] double now() const override;

private:
    std::chrono::steady_clock::time_point m_origin;
};
