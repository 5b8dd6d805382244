#pragma once

#include <QString>

// The analytics tracker, as far as the app uses it so far: the report of a non-fatal
// exception. This is the start of the stand-in for the analytics service; screen views,
// events, the hit queue and its dispatch are still to come. Until start-up sets a
// default tracker there is none, and reports go nowhere.
class AnalyticsTracker {
public:
    AnalyticsTracker() = default;
    virtual ~AnalyticsTracker() = default;
    AnalyticsTracker(const AnalyticsTracker&) = delete;
    AnalyticsTracker& operator=(const AnalyticsTracker&) = delete;

    virtual void sendNonFatalException(const QString& description) = 0;

    // The tracker the app reports to, or none; not owned.
    [[nodiscard]] static AnalyticsTracker* defaultTracker();
    static void setDefaultTracker(AnalyticsTracker* tracker);
};
