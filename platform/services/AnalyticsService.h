#pragma once

#include "AnalyticsHitQueue.h"
#include "QueuedAnalyticsTracker.h"

#include <QString>

#include <exception>
#include <memory>
#include <vector>

class Timer;

// Stand-in for the analytics service: makes trackers, queues their hits and
// dispatches the queue on the main run loop's clock every dispatch interval
// (see AnalyticsHitQueue for where hits go). With uncaught-exception reporting
// on, an exception that ends the program is sent at once as a fatal exception
// hit before the program aborts.
class AnalyticsService {
public:
    AnalyticsService();
    // Sends what is still queued.
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    void setTrackUncaughtExceptions(bool track);
    [[nodiscard]] bool tracksUncaughtExceptions() const { return m_tracksUncaughtExceptions; }

    // Seconds between dispatches; zero or less leaves dispatching to dispatch().
    void setDispatchInterval(double seconds);
    [[nodiscard]] double dispatchInterval() const { return m_dispatchInterval; }

    // A new tracker, owned by the service; the first one becomes the default tracker.
    QueuedAnalyticsTracker& trackerWithTrackingId(const QString& trackingId);

    void dispatch();
    [[nodiscard]] std::size_t pendingHitCount() const { return m_queue.pendingCount(); }

    // Reports `exception` as fatal on the first tracker and dispatches at once
    // (what the terminate handler does before the program aborts).
    void reportUncaughtException(const std::exception_ptr& exception);

private:
    static void onTerminate();
    [[nodiscard]] static QString describe(const std::exception_ptr& exception);

    AnalyticsHitQueue m_queue;
    std::vector<std::unique_ptr<QueuedAnalyticsTracker>> m_trackers;
    std::shared_ptr<Timer> m_dispatchTimer;
    double m_dispatchInterval = 0.0;
    bool m_tracksUncaughtExceptions = false;
    std::terminate_handler m_previousTerminateHandler = nullptr;
};
