/*
 * Owns the hit queue and every tracker made through it, and dispatches the queue from a repeating
 * timer or on demand. When exception tracking is on, a terminate handler reaches the service
 * through g_reportingService. The handler reports the exception on the first tracker, flushes the
 * queue, and then chains to the handler it replaced.
 */
#include "AnalyticsService.h"

#include <SystemLog.h>
#include <Timer.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// The service whose terminate handler is installed; there is at most one.
AnalyticsService* g_reportingService = nullptr;

} // namespace

AnalyticsService::AnalyticsService() = default;

AnalyticsService::~AnalyticsService() {
    // The handler is removed first, so a terminate during teardown cannot reach a half-destroyed
    // service.
    setTrackUncaughtExceptions(false);
    // Stops the timer, whose callback captures this.
    setDispatchInterval(0.0);
    for (const auto& tracker : m_trackers) {
        // The trackers are destroyed with the service, so the global default must not keep
        // pointing at one of them.
        if (AnalyticsTracker::defaultTracker() == tracker.get()) {
            AnalyticsTracker::setDefaultTracker(nullptr);
        }
    }
    m_queue.dispatch();
}

void AnalyticsService::setTrackUncaughtExceptions(bool track) {
    // Guards against installing twice, which would save onTerminate as its own previous handler.
    if (track == m_tracksUncaughtExceptions) {
        return;
    }
    m_tracksUncaughtExceptions = track;
    if (track) {
        m_previousTerminateHandler = std::set_terminate(&AnalyticsService::onTerminate);
        g_reportingService = this;
    } else {
        std::set_terminate(m_previousTerminateHandler);
        m_previousTerminateHandler = nullptr;
        if (g_reportingService == this) {
            g_reportingService = nullptr;
        }
    }
}

void AnalyticsService::setDispatchInterval(double seconds) {
    m_dispatchInterval = seconds;
    // Each call replaces the timer; for example, 5 followed by 0 cancels dispatching entirely.
    if (m_dispatchTimer) {
        m_dispatchTimer->invalidate();
        m_dispatchTimer.reset();
    }
    if (seconds > 0.0) {
        m_dispatchTimer = Timer::scheduledTimerWithTimeInterval(seconds, TimerRepeat::Repeating,
                                                                [this](Timer&) { dispatch(); });
    }
}

QueuedAnalyticsTracker& AnalyticsService::trackerWithTrackingId(const QString& trackingId) {
    // Trackers are held through unique_ptr, so references that were returned stay valid as the
    // vector grows.
    m_trackers.push_back(std::make_unique<QueuedAnalyticsTracker>(trackingId, m_queue));
    QueuedAnalyticsTracker& tracker = *m_trackers.back();
    if (m_trackers.size() == 1) {
        AnalyticsTracker::setDefaultTracker(&tracker);
    }
    return tracker;
}

void AnalyticsService::dispatch() {
    m_queue.dispatch();
}

void AnalyticsService::reportUncaughtException(const std::exception_ptr& exception) {
    const QString description = describe(exception);
    SystemLog::write("Uncaught exception: %@", description);
    if (m_trackers.empty()) {
        return;
    }
    m_trackers.front()->sendFatalException(description);
    m_queue.dispatch();
}

void AnalyticsService::onTerminate() {
    // With no earlier handler, the program aborts.
    std::terminate_handler next = std::abort;
    if (AnalyticsService* service = g_reportingService) {
        if (service->m_previousTerminateHandler) {
            next = service->m_previousTerminateHandler;
        }
        service->reportUncaughtException(std::current_exception());
    }
    next();
    // Aborts in case the chained handler returns.
    std::abort(); // a terminate handler must not return
}

QString AnalyticsService::describe(const std::exception_ptr& exception) {
    if (!exception) {
        return QStringLiteral("Terminated without an exception");
    }
    try {
        // Rethrowing is the only way to inspect what an exception_ptr holds.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}
