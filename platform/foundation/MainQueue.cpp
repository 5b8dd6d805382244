#include "MainQueue.h"

#include "RunLoop.h"

#include <future>
#include <memory>

void MainQueue::async(std::function<void()> task) {
    RunLoop::main().post(std::move(task));
}

void MainQueue::sync(const std::function<void()>& task) {
    RunLoop& loop = RunLoop::main();
    if (loop.isMainThread()) {
        task();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // Only the queued work holds the promise, so work dropped unrun breaks it and the
    // wait below ends.
    loop.post([done = std::move(done), &task] {
        try {
            task();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    try {
        finished.get();
    } catch (const std::future_error&) {
        // The loop dropped the work without running it (a test clock was removed).
    }
}
