#pragma once

#include <functional>

// The main dispatch queue: work hops to the main thread through the main run loop.
class MainQueue {
public:
    MainQueue() = delete;

    // Runs `task` on the main thread on a later turn of the loop; safe from any thread.
    static void async(std::function<void()> task);
    // Runs `task` on the main thread and returns when it has run. On the main thread
    // it runs at once. An exception thrown by the task reaches the caller.
    static void sync(const std::function<void()>& task);
};
