#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The analytics tracker, as the app reports to it: fields sent with every hit,
// screen views, events and non-fatal exceptions. Stand-in for the analytics
// service's tracker; QueuedAnalyticsTracker is the one the program uses. Until
// start-up sets a default tracker there is none, and reports go nowhere.
//
// Only sendNonFatalException must be given; a tracker that leaves out the other
// reports drops them, so a test double can listen to one kind alone.
class AnalyticsTracker {
public:
    // IP anonymisation; the app sets it to "1".
    static constexpr const char* kAnonymizeIpField = "&aip";
    // Name of the screen that the next screen views are about.
    static constexpr const char* kScreenNameField = "&cd";

    AnalyticsTracker() = default;
    virtual ~AnalyticsTracker() = default;
    AnalyticsTracker(const AnalyticsTracker&) = delete;
    AnalyticsTracker& operator=(const AnalyticsTracker&) = delete;

    virtual void sendNonFatalException(const QString& description) = 0;

    // Sets a field sent with every later hit of this tracker.
    virtual void set(const QString& /*field*/, const QString& /*value*/) {}
    // One screen view of the screen named by kScreenNameField.
    virtual void sendScreenView() {}
    virtual void sendEvent(const QString& /*category*/, const QString& /*action*/,
                           const std::optional<QString>& /*label*/,
                           std::optional<std::int64_t> /*value*/) {}

    // The tracker the app reports to, or none; not owned.
    [[nodiscard]] static AnalyticsTracker* defaultTracker();
    static void setDefaultTracker(AnalyticsTracker* tracker);
};
