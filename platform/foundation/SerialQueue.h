#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A serial dispatch queue: one worker thread runs the submitted work in order.
// A synchronous submission returns after it has run, so it sees every earlier
// asynchronous one. Destroying the queue runs what is still queued, then stops.
class SerialQueue {
public:
    explicit SerialQueue(QString label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    [[nodiscard]] const QString& label() const;
    void async(std::function<void()> task);
    // From the queue's own thread the task runs at once instead of waiting for itself.
    // An exception thrown by the task reaches the caller.
    void sync(const std::function<void()>& task);

private:
    void work();

    QString m_label;
    std::mutex m_mutex;
    std::condition_variable m_wakeWorker;
    std::deque<std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::thread m_thread;
};
