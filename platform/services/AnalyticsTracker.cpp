/*
 * Keeps the single default tracker in a function-local static that starts null and is not owned.
 */
#include "AnalyticsTracker.h"

namespace {

AnalyticsTracker*& currentTracker() {
    static AnalyticsTracker* tracker = nullptr;
    return tracker;
}

} // namespace

AnalyticsTracker* AnalyticsTracker::defaultTracker() {
    return currentTracker();
}

void AnalyticsTracker::setDefaultTracker(AnalyticsTracker* tracker) {
    currentTracker() = tracker;
}
