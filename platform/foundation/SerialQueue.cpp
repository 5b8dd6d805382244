/*
 * Runs closures one at a time, in submission order, on a worker thread the queue owns. async
 * appends to the deque under the mutex and wakes the worker, and sync builds on async and blocks
 * on a promise.
 */
#include "SerialQueue.h"

#include <future>
#include <memory>
#include <utility>

// The thread starts last because m_thread is declared after the mutex, condition variable and
// deque that work() uses.
SerialQueue::SerialQueue(QString label) : m_label(std::move(label)), m_thread([this] { work(); }) {}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wakeWorker.notify_one();
    m_thread.join();
}

const QString& SerialQueue::label() const {
    return m_label;
}

void SerialQueue::async(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wakeWorker.notify_one();
}

void SerialQueue::sync(const std::function<void()>& task) {
    if (std::this_thread::get_id() == m_thread.get_id()) {
        task();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // Capturing task by reference holds because finished.get() keeps this frame alive until the
    // closure has run.
    async([done, &task] {
        try {
            task();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    finished.get();
}

void SerialQueue::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wakeWorker.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            // The deque is empty here only when stopping, so queued tasks drain before the join
            // returns.
            if (m_tasks.empty()) {
                return;
            }
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}
