/*
 * Starts threads that nobody joins and keeps two counts of them: g_running covers every thread and
 * is read by runningCount, while a mutex-guarded count covers awaited threads alone, which
 * waitForAwaited blocks on until it reaches zero. Each thread lowers both only after its work has
 * run and what it captured has been released.
 */
#include "DetachedThread.h"

#include "RunLoop.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

std::atomic<int> g_running{0};

// Never destroyed: a thread left running may end while the process exits.
struct Awaited {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

Awaited& awaited() {
    static auto* threads = new Awaited;
    return *threads;
}

} // namespace

void DetachedThread::detachNewThread(std::function<void()> work, AtExit atExit) {
    const bool isAwaited = atExit == AtExit::Awaited;
    if (isAwaited) {
        std::lock_guard lock(awaited().mutex);
        ++awaited().running;
    }
    ++g_running;
    std::thread([work = std::move(work), isAwaited]() mutable {
        work();
        work = nullptr; // what it holds goes before the program may end
        --g_running;
        // The main loop is woken after the count drops, so a loop waiting on runningCount sees the
        // new value.
        RunLoop::main().wake();
        if (isAwaited) {
            std::lock_guard lock(awaited().mutex);
            --awaited().running;
            awaited().ended.notify_all();
        }
    }).detach();
}

int DetachedThread::runningCount() {
    return g_running.load();
}

void DetachedThread::waitForAwaited() {
    std::unique_lock lock(awaited().mutex);
    awaited().ended.wait(lock, [] { return awaited().running == 0; });
}
