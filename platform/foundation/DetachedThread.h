#pragma once

#include <functional>

// Work on a new thread of its own that nobody joins. A step that must run on the
// main thread goes through MainQueue::sync. The count of running threads lets a
// test wait (with RunLoop::runUntil) until background work has finished.
class DetachedThread {
public:
    DetachedThread() = delete;

    static void detachNewThread(std::function<void()> work);
    [[nodiscard]] static int runningCount();
};
