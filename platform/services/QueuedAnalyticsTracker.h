#pragma once

#include "AnalyticsHitQueue.h"
#include "AnalyticsTracker.h"

// The program's tracker: each report becomes a hit carrying the tracker's
// fields (tracking id first of all) and waits in the service's queue.
class QueuedAnalyticsTracker final : public AnalyticsTracker {
public:
    static constexpr const char* kTrackingIdField = "&tid";
    static constexpr const char* kHitTypeField = "&t";

    QueuedAnalyticsTracker(const QString& trackingId, AnalyticsHitQueue& queue);

    void set(const QString& field, const QString& value) override;
    [[nodiscard]] QString get(const QString& field) const { return m_fields.value(field); }

    void sendScreenView() override;
    void sendEvent(const QString& category, const QString& action,
                   const std::optional<QString>& label, std::optional<std::int64_t> value) override;
    void sendNonFatalException(const QString& description) override;
    // An exception that ends the program.
    void sendFatalException(const QString& description);

private:
    enum class Severity { NonFatal, Fatal };

    void send(const QString& hitType, const AnalyticsHit& hitFields);
    void sendException(const QString& description, Severity severity);

    AnalyticsHit m_fields;
    AnalyticsHitQueue& m_queue;
};
