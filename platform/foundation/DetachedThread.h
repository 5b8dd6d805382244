#pragma once

#include <functional>

// Work on a new thread of its own that nobody joins. A step that must run on the
// main thread goes through MainQueue::sync. The count of running threads lets a
// test wait (with RunLoop::runUntil) until background work has finished.
class DetachedThread {
public:
    // Whether the end of the program waits for the thread. One that waits on a helper
    // program may run as long as the program it started and is left running; it must
    // then hold all it uses itself, as the process ends under it.
    enum class AtExit { Awaited, LeftRunning };

    DetachedThread() = delete;

    static void detachNewThread(std::function<void()> work, AtExit atExit = AtExit::Awaited);
    [[nodiscard]] static int runningCount();
    // Waits until no awaited thread is running, after the main loop has ended
    // (RunLoop::end), before the objects they use are destroyed with the program's end.
    static void waitForAwaited();
};
