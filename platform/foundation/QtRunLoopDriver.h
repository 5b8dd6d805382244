#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>

class RunLoop;

// Turns the main run loop from Qt's event loop: posted work runs on the next pass
// of the event loop and a single-shot QTimer wakes it for the earliest timer.
// Create it on the GUI thread after the Q(Core|Gui)Application.
class QtRunLoopDriver {
public:
    explicit QtRunLoopDriver(RunLoop& loop);
    ~QtRunLoopDriver();
    QtRunLoopDriver(const QtRunLoopDriver&) = delete;
    QtRunLoopDriver& operator=(const QtRunLoopDriver&) = delete;

private:
    void requestTurn();
    void turn();

    RunLoop& m_loop;
    QObject m_context;
    QTimer m_timer;
    std::atomic<bool> m_turnRequested{false};
};
