/*
 * Timers of the main run loop, made through the factory, which schedules them with
 * RunLoop::main(). The valid flag and fire date are read and written under the loop's mutex, and
 * invalidate also unschedules the timer.
 */
#include "Timer.h"

#include "RunLoop.h"

#include <algorithm>
#include <utility>

namespace {

// A repeating timer with no interval would keep the loop busy forever.
constexpr double kMinimumRepeatInterval = 0.0001;

} // namespace

// A negative one-shot interval becomes 0, and a repeating interval is at least 0.0001, so 0 gives
// 0.0001.
Timer::Timer(Private, double interval, TimerRepeat repeat, Callback callback)
    : m_interval(repeat == TimerRepeat::Repeating ? std::max(interval, kMinimumRepeatInterval)
                                                  : std::max(interval, 0.0)),
      m_repeat(repeat), m_callback(std::move(callback)) {}

std::shared_ptr<Timer> Timer::scheduledTimerWithTimeInterval(double interval, TimerRepeat repeat,
                                                             Callback callback) {
    // Only Timer and its friend RunLoop can name the Private tag, so other code gets a Timer
    // through this factory.
    auto timer = std::make_shared<Timer>(Private{}, interval, repeat, std::move(callback));
    RunLoop::main().schedule(timer);
    return timer;
}

void Timer::invalidate() {
    RunLoop& loop = RunLoop::main();
    {
        std::lock_guard lock(loop.m_mutex);
        m_valid = false;
    }
    loop.unschedule(this);
}

bool Timer::isValid() const {
    std::lock_guard lock(RunLoop::main().m_mutex);
    return m_valid;
}

double Timer::timeInterval() const {
    return m_interval;
}

double Timer::fireDate() const {
    std::lock_guard lock(RunLoop::main().m_mutex);
    return m_fireDate;
}

void Timer::fire() {
    if (isValid()) {
        runCallback();
    }
}

void Timer::runCallback() {
    if (!isValid()) {
        return;
    }
    m_callback(*this);
    if (m_repeat == TimerRepeat::Once) {
        invalidate();
    }
}
