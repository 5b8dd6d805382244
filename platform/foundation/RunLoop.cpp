/*
 * Keeps the main thread's posted tasks, timers and after-frame tasks under one mutex and runs them
 * in turns. A turn first lets the display commit a frame, then runs the whole task queue, or else
 * the single earliest due timer. post and schedule call wake, which bumps a change counter for
 * runUntil and calls the wake handler for the driver. Time comes from an installed ManualClock,
 * otherwise from the system clock. Dropped work is destroyed outside the lock.
 */
#include "RunLoop.h"

#include "ManualClock.h"
#include "Timer.h"

#include <algorithm>
#include <utility>

RunLoop& RunLoop::main() {
    // Never destroyed: a detached thread may still wake the loop while the process exits.
    static RunLoop* loop = new RunLoop;
    return *loop;
}

RunLoop::RunLoop() : m_mainThread(std::this_thread::get_id()) {}

double RunLoop::now() const {
    std::lock_guard lock(m_mutex);
    return m_manualClock ? m_manualClock->now() : m_systemClock.now();
}

bool RunLoop::isMainThread() const {
    std::lock_guard lock(m_mutex);
    return std::this_thread::get_id() == m_mainThread;
}

void RunLoop::adoptCurrentThreadAsMain() {
    std::lock_guard lock(m_mutex);
    m_mainThread = std::this_thread::get_id();
}

void RunLoop::post(Task task) {
    {
        std::lock_guard lock(m_mutex);
        if (m_ended)
            return; // the task is destroyed after the lock, in case it owns a waiting promise
        m_tasks.push_back(std::move(task));
    }
    wake();
}

void RunLoop::performAfterDelay(double delay, Task task) {
    Timer::scheduledTimerWithTimeInterval(delay, TimerRepeat::Once,
                                          [task = std::move(task)](Timer&) { task(); });
}

// A turn runs either the whole queue or one timer, so this loops until a turn finds nothing due or
// the work is held for a frame.
void RunLoop::runPending() {
    while (runTurn()) {
    }
}

bool RunLoop::runTurn() {
    // When nothing is due, nothing is painted. Work held for pacing ends the turn, and
    // nextFireTime then reports the held time so the driver comes back.
    if (!hasDueWork(now()) || !commitFrame())
        return false;
    // The queue is swapped out under the lock and run without it, so tasks may post more work;
    // that work waits for the next turn and its frame.
    if (std::deque<Task> tasks = takeTasks(); !tasks.empty()) {
        for (auto& task : tasks)
            task();
        return true; // a due timer runs in the next turn, after the frame the tasks need
    }
    if (auto timer = takeDueTimer(now())) {
        // Runs outside the lock, after takeDueTimer has removed a one-shot timer or moved a
        // repeating one's fire date on.
        timer->runCallback();
        return true;
    }
    return false;
}

bool RunLoop::hasDueWork(double now) const {
    std::lock_guard lock(m_mutex);
    return !m_tasks.empty() || std::any_of(m_timers.begin(), m_timers.end(),
                                           [now](const auto& t) { return t->m_fireDate <= now; });
}

bool RunLoop::commitFrame() {
    if (!m_frameHandler)
        return true;
    const bool paced = static_cast<bool>(m_needsFrame);
    if (paced && !m_needsFrame()) {
        clearHeldWork();
        return true;
    }
    if (paced) {
        const double time = now();
        std::lock_guard lock(m_mutex);
        if (m_lastFrame && time < *m_lastFrame + frameInterval) {
            m_workHeldUntil = *m_lastFrame + frameInterval;
            return false;
        }
    }
    clearHeldWork();
    m_frameHandler();
    // Only a paced frame records its time; an unpaced one just releases after-frame work.
    if (paced)
        frameCommitted();
    else
        releaseAfterFrameWork();
    return true;
}

void RunLoop::clearHeldWork() {
    std::lock_guard lock(m_mutex);
    m_workHeldUntil.reset();
}

void RunLoop::frameCommitted() {
    const double time = now();
    {
        std::lock_guard lock(m_mutex);
        m_lastFrame = time;
    }
    releaseAfterFrameWork();
}

void RunLoop::performAfterNextFrame(Task task) {
    std::lock_guard lock(m_mutex);
    if (!m_ended)
        m_afterFrame.push_back(std::move(task));
}

// Moves the tasks behind those already posted, in their queued order. wake runs after the lock is
// released because it takes m_mutex itself, and it runs only when something moved.
void RunLoop::releaseAfterFrameWork() {
    {
        std::lock_guard lock(m_mutex);
        if (m_afterFrame.empty())
            return;
        for (Task& task : m_afterFrame)
            m_tasks.push_back(std::move(task));
        m_afterFrame.clear();
    }
    wake();
}

double RunLoop::lastFrameTime() const {
    std::lock_guard lock(m_mutex);
    // Before any frame this gives -frameInterval, so the first paced frame is never held.
    return m_lastFrame.value_or(-frameInterval);
}

// A new handler forgets the last frame and any hold, so its first frame is not paced against the
// old display's.
void RunLoop::setFrameHandler(std::function<void()> paint, std::function<bool()> needsFrame) {
    m_frameHandler = std::move(paint);
    m_needsFrame = std::move(needsFrame);
    {
        std::lock_guard lock(m_mutex);
        m_lastFrame.reset();
        m_workHeldUntil.reset();
    }
    if (!m_frameHandler) // the display went: no frame of its will come
        releaseAfterFrameWork();
}

// Each pass runs what is due, checks done, then sleeps until a wake, a queued task, the next
// system-clock timer or the deadline. Under a ManualClock timers never cut the sleep short, since
// test time moves only through advance. Past the deadline, one last run decides the result.
bool RunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        runPending();
        if (done()) {
            return true;
        }
        std::unique_lock lock(m_mutex);
        // The count is read under the lock the wait uses, so a wake that comes before the wait
        // starts still makes it differ from seen.
        const std::uint64_t seen = m_changeCount;
        auto wakeAt = deadline;
        if (!m_manualClock) {
            if (const auto next = nextFireTimeLocked()) {
                // Loop seconds become a steady_clock time: a timer due 0.25 s from now caps the
                // wait at 250 ms.
                const auto wait =
                    std::chrono::duration<double>(std::max(0.0, *next - m_systemClock.now()));
                wakeAt = std::min(
                    wakeAt,
                    std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(wait));
            }
        }
        m_changed.wait_until(lock, wakeAt,
                             [&] { return m_changeCount != seen || !m_tasks.empty(); });
        if (std::chrono::steady_clock::now() >= deadline) {
            lock.unlock();
            runPending();
            return done();
        }
    }
}

std::optional<double> RunLoop::nextFireTime() const {
    std::lock_guard lock(m_mutex);
    return nextFireTimeLocked();
}

// The caller holds m_mutex. Timers at 5.0 and a hold until 5.2 give 5.2; no timers and a hold give
// the hold.
std::optional<double> RunLoop::nextFireTimeLocked() const {
    std::optional<double> earliest;
    for (const auto& timer : m_timers) {
        if (!earliest || timer->m_fireDate < *earliest) {
            earliest = timer->m_fireDate;
        }
    }
    // Work held for the next frame runs no sooner than that frame.
    if (m_workHeldUntil)
        earliest = std::max(earliest.value_or(*m_workHeldUntil), *m_workHeldUntil);
    return earliest;
}

void RunLoop::setWakeHandler(std::function<void()> handler) {
    std::lock_guard lock(m_wakeMutex);
    m_wakeHandler = std::move(handler);
}

// The count is bumped under m_mutex so a runUntil about to wait still sees the change even if
// notify comes first.
void RunLoop::wake() {
    {
        std::lock_guard lock(m_mutex);
        ++m_changeCount;
    }
    m_changed.notify_all();
    std::lock_guard lock(m_wakeMutex);
    if (m_wakeHandler) {
        m_wakeHandler();
    }
}

bool RunLoop::hasEnded() const {
    std::lock_guard lock(m_mutex);
    return m_ended;
}

// The loop is marked ended before the discard, so a racing post is either refused or dropped by
// discardPending.
void RunLoop::end() {
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    discardPending();
    setWakeHandler({});
    wake(); // a runUntil waiting on another thread looks again
}

// Reads the clock directly because now() would lock m_mutex again. Each timer gets a fresh
// sequence number, so timers with equal fire dates run in the order scheduled.
void RunLoop::schedule(const std::shared_ptr<Timer>& timer) {
    {
        std::lock_guard lock(m_mutex);
        const double current = m_manualClock ? m_manualClock->now() : m_systemClock.now();
        timer->m_fireDate = current + timer->m_interval;
        timer->m_sequence = m_nextSequence++;
        m_timers.push_back(timer);
    }
    wake();
}

void RunLoop::unschedule(const Timer* timer) {
    std::shared_ptr<Timer> keepAlive; // released after the lock, in case it is the last owner
    std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                    [timer](const auto& entry) { return entry.get() == timer; });
    if (found != m_timers.end()) {
        keepAlive = std::move(*found);
        m_timers.erase(found);
    }
}

std::deque<RunLoop::Task> RunLoop::takeTasks() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_tasks, {});
}

// Picks the due timer with the earliest fire date, with ties going to the lower sequence. A
// repeating timer moves on by whole intervals past now: interval 1 s, due at 2.0 and now 4.5 give
// a next fire at 5.0. It also gets a new sequence, so it runs behind timers already set for that
// date.
std::shared_ptr<Timer> RunLoop::takeDueTimer(double now) {
    std::lock_guard lock(m_mutex);
    auto due = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        const Timer& timer = **it;
        if (timer.m_fireDate > now) {
            continue;
        }
        if (due == m_timers.end() || timer.m_fireDate < (*due)->m_fireDate ||
            (timer.m_fireDate == (*due)->m_fireDate && timer.m_sequence < (*due)->m_sequence)) {
            due = it;
        }
    }
    if (due == m_timers.end()) {
        return nullptr;
    }
    std::shared_ptr<Timer> timer = *due;
    if (timer->m_repeat == TimerRepeat::Repeating) {
        // Fires missed while the loop was busy are skipped, not bunched up.
        do {
            timer->m_fireDate += timer->m_interval;
        } while (timer->m_fireDate <= now);
        timer->m_sequence = m_nextSequence++;
    } else {
        m_timers.erase(due);
    }
    return timer;
}

// Switching clocks reopens an ended loop, makes the caller the main thread, and drops the frame
// state and all pending work.
void RunLoop::installClock(ManualClock* clock) {
    {
        std::lock_guard lock(m_mutex);
        m_manualClock = clock;
        m_ended = false;
        m_mainThread = std::this_thread::get_id();
        m_lastFrame.reset();
        m_workHeldUntil.reset();
    }
    discardPending();
}

void RunLoop::discardPending() {
    std::vector<std::shared_ptr<Timer>> droppedTimers;
    std::deque<Task> droppedTasks;
    std::vector<Task> droppedAfterFrame;
    {
        std::lock_guard lock(m_mutex);
        droppedTimers.swap(m_timers);
        droppedTasks.swap(m_tasks);
        droppedAfterFrame.swap(m_afterFrame);
        for (const auto& timer : droppedTimers) {
            timer->m_valid = false;
        }
    }
    // Destroyed here, outside the lock: a dropped task may own a waiting promise.
}

// Steps the clock to each due fire time in turn, so each timer runs with the clock at its own
// date. At 0, with timers at 1 and 3, advancing 5 runs them at 1 and at 3, then sets 5. A negative
// step counts as zero, and the clock never goes back.
void RunLoop::advanceManualClock(ManualClock& clock, double seconds) {
    const double target = clock.now() + std::max(0.0, seconds);
    runPending();
    while (const auto next = nextFireTime()) {
        if (*next > target) {
            break;
        }
        clock.setNow(std::max(*next, clock.now()));
        runPending();
    }
    clock.setNow(target);
    runPending();
}
