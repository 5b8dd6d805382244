#pragma once

// The time source behind the main run loop: seconds on a monotonic scale whose
// origin means nothing. Timers, delayed work and animations all read it, so a
// test can swap in a ManualClock and step time without sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual double now() const = 0;
};
