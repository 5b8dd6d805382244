#pragma once

#include "Clock.h"

#include <atomic>

// A clock that only moves when told to. Constructing one (on the main thread)
// installs it in the main run loop; destroying it puts the real clock back and
// drops any timers and queued work left over, so each test starts clean.
class ManualClock final : public Clock {
public:
    ManualClock();
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    [[nodiscard]] double now() const override;

    // Moves time forward by `seconds`, stopping at every timer that falls due on
    // the way so timers fire in time order, and runs queued main-thread work.
    // advance(0) runs what is due now (work queued with a delay of zero).
    void advance(double seconds);

private:
    friend class RunLoop;
    void setNow(double seconds);

    std::atomic<double> m_now{0.0};
};
