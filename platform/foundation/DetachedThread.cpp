#include "DetachedThread.h"

#include "RunLoop.h"

#include <atomic>
#include <thread>
#include <utility>

namespace {

std::atomic<int> g_running{0};

} // namespace

void DetachedThread::detachNewThread(std::function<void()> work) {
    ++g_running;
    std::thread([work = std::move(work)] {
        work();
        --g_running;
        RunLoop::main().wake();
    }).detach();
}

int DetachedThread::runningCount() {
    return g_running.load();
}
