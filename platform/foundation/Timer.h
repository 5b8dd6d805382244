#pragma once

#include <cstdint>
#include <functional>
#include <memory>

enum class TimerRepeat { Once, Repeating };

// A timer of the main run loop. The loop keeps a scheduled timer alive until it
// is invalidated (a one-shot timer is invalidated after it fires), and always
// calls it on the main thread.
class Timer {
public:
    using Callback = std::function<void(Timer&)>;

    // Schedules a timer that fires `interval` seconds from now (and every
    // `interval` seconds after that when repeating). Callable from any thread.
    static std::shared_ptr<Timer>
    scheduledTimerWithTimeInterval(double interval, TimerRepeat repeat, Callback callback);

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Stops the timer for good; safe inside its own callback.
    void invalidate();
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] double timeInterval() const;
    [[nodiscard]] double fireDate() const;
    // Runs the callback now without changing the schedule of a repeating timer.
    void fire();

private:
    friend class RunLoop;
    struct Private {};

public:
    Timer(Private, double interval, TimerRepeat repeat, Callback callback);

private:
    void runCallback();

    const double m_interval;
    const TimerRepeat m_repeat;
    Callback m_callback;
    // Guarded by the run loop's mutex.
    double m_fireDate = 0.0;
    std::uint64_t m_sequence = 0;
    bool m_valid = true;
};
