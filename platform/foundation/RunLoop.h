#pragma once

#include "SystemClock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class ManualClock;
class Timer;

// The main thread's run loop. It owns the queue of work posted to the main
// thread and the scheduled timers, and reads time from one clock.
//
// In the program a QtRunLoopDriver turns it from Qt's event loop. Tests need no
// event loop: with a ManualClock they step time with ManualClock::advance, and
// runPending()/runUntil() run the work that is already due.
class RunLoop {
public:
    using Task = std::function<void()>;

    // The loop of the thread that first asked for it (the program's main thread).
    static RunLoop& main();

    [[nodiscard]] double now() const;
    [[nodiscard]] bool isMainThread() const;
    // Makes the calling thread the main thread (the driver calls this on the GUI thread).
    void adoptCurrentThreadAsMain();

    // Queues work for the main thread; safe from any thread.
    void post(Task task);
    // Runs `task` on the main thread once `delay` seconds have passed. A delay of
    // zero means the next turn of the loop; equal due times run in the order queued.
    void performAfterDelay(double delay, Task task);

    // Runs queued work and every timer due at the current time, until nothing is due.
    void runPending();
    // Runs work as it arrives from other threads until `done()` holds or `limit` of
    // real time passes (a guard against a hung test, not a sleep). Main thread only.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds limit = std::chrono::seconds(10));

    // The display's commit step: called on the main thread before a turn runs posted
    // work or a due timer, so that what was changed before the work was queued is on
    // screen (painted) while it runs. Work queued with a delay of zero thus runs after
    // the frame that shows the changes made before it.
    //
    // With `needsFrame` (whether anything waits to be painted) the frames are paced: at
    // most one per frame interval, and work that finds changes waiting within an interval
    // of the last frame waits for the next frame instead of painting again. Without it
    // every turn calls `paint`.
    void setFrameHandler(std::function<void()> paint, std::function<bool()> needsFrame = {});
    // Told by the display after each frame it painted, whatever made it paint.
    void frameCommitted();
    // Queues `task` for the turn after the display's next frame, so that work that frame
    // does not need (at launch: checks of the desktop, helper programs) leaves the main
    // thread and the processors to it. A display that goes lets it run on the next turn;
    // a program that never shows a frame never runs it. Safe from any thread.
    void performAfterNextFrame(Task task);
    [[nodiscard]] double lastFrameTime() const;
    // The shortest time between two paced frames, in seconds.
    static constexpr double frameInterval = 1.0 / 60;

    // Earliest fire time of any scheduled timer.
    [[nodiscard]] std::optional<double> nextFireTime() const;
    // Called (from any thread, without locks held) whenever new work or a new timer
    // may need the loop to turn sooner.
    void setWakeHandler(std::function<void()> handler);
    // Tells a waiting runUntil (and the driver) to look again.
    void wake();
    // Drops every scheduled timer and queued task unrun (a fresh start of the loop).
    void discardPending();
    // The program's loop has turned for the last time: what is queued is dropped unrun,
    // and so is work posted later, so that a thread waiting in MainQueue::sync goes on,
    // and the wake handler is let go. A test clock installed later opens it again.
    void end();
    [[nodiscard]] bool hasEnded() const;

private:
    friend class Timer;
    friend class ManualClock;

    RunLoop();
    void schedule(const std::shared_ptr<Timer>& timer);
    void unschedule(const Timer* timer);
    void installClock(ManualClock* clock);
    void advanceManualClock(ManualClock& clock, double seconds);

    [[nodiscard]] std::deque<Task> takeTasks();
    [[nodiscard]] std::shared_ptr<Timer> takeDueTimer(double now);
    [[nodiscard]] std::optional<double> nextFireTimeLocked() const;
    [[nodiscard]] bool runTurn();
    [[nodiscard]] bool hasDueWork(double now) const;
    // False when the work must wait for the next frame time.
    [[nodiscard]] bool commitFrame();
    void clearHeldWork();
    void releaseAfterFrameWork();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uint64_t m_changeCount = 0;
    std::deque<Task> m_tasks;
    std::vector<Task> m_afterFrame;
    std::vector<std::shared_ptr<Timer>> m_timers;
    std::uint64_t m_nextSequence = 0;
    bool m_ended = false;               // guarded by m_mutex
    // Held while the wake handler is called or changed, so that once it is changed no
    // other thread is still in the old one (the driver it calls may be going).
    std::mutex m_wakeMutex;
    std::function<void()> m_wakeHandler; // guarded by m_wakeMutex
    std::function<void()> m_frameHandler;  // main thread only
    std::function<bool()> m_needsFrame;    // main thread only
    std::optional<double> m_lastFrame;     // guarded by m_mutex
    std::optional<double> m_workHeldUntil; // guarded by m_mutex: work waits for this frame
    std::thread::id m_mainThread;
    SystemClock m_systemClock;
    ManualClock* m_manualClock = nullptr;
};
