/*
 * Drives a RunLoop from Qt's event loop. Each turn runs the loop's due work, then arms one
 * single-shot precise QTimer for the earliest fire time left, or stops it when none is due.
 * Wake-ups from any thread all go through requestTurn.
 */
#include "QtRunLoopDriver.h"

#include "RunLoop.h"

#include <algorithm>
#include <cmath>

QtRunLoopDriver::QtRunLoopDriver(RunLoop& loop) : m_loop(loop) {
    m_loop.adoptCurrentThreadAsMain();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { turn(); });
    m_loop.setWakeHandler([this] { requestTurn(); });
    requestTurn();
}

QtRunLoopDriver::~QtRunLoopDriver() {
    m_loop.setWakeHandler({});
}

void QtRunLoopDriver::requestTurn() {
    // Many wake-ups from other threads collapse into one queued turn.
    if (!m_turnRequested.exchange(true)) {
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                // The flag is cleared before the turn, so a wake-up during the turn queues another
                // one.
                m_turnRequested = false;
                turn();
            },
            Qt::QueuedConnection);
    }
}

void QtRunLoopDriver::turn() {
    m_loop.runPending();
    const auto next = m_loop.nextFireTime();
    if (!next) {
        m_timer.stop();
        return;
    }
    const double wait = std::max(0.0, *next - m_loop.now());
    // Rounds up so the timer never fires early: a fire 0.4 ms away waits 1 ms.
    m_timer.start(static_cast<int>(std::ceil(wait * 1000.0)));
}
