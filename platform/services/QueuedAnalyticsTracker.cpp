/*
 * Builds each hit from a copy of the tracker's persistent fields, overlaid with the report's own
 * fields and then the hit type, and appends it to the queue. The queue is held by reference, so it
 * must outlive the tracker. Each report method only gathers its fields and passes them to send().
 */
#include "QueuedAnalyticsTracker.h"

namespace {

constexpr const char* kEventCategoryField = "&ec";
constexpr const char* kEventActionField = "&ea";
constexpr const char* kEventLabelField = "&el";
constexpr const char* kEventValueField = "&ev";
constexpr const char* kExceptionDescriptionField = "&exd";
constexpr const char* kExceptionFatalField = "&exf";

} // namespace

QueuedAnalyticsTracker::QueuedAnalyticsTracker(const QString& trackingId, AnalyticsHitQueue& queue)
    : m_queue(queue) {
    // The tracking id is kept among the ordinary fields, so it goes into every hit.
    m_fields.insert(QLatin1String(kTrackingIdField), trackingId);
}

void QueuedAnalyticsTracker::set(const QString& field, const QString& value) {
    m_fields.insert(field, value);
}

void QueuedAnalyticsTracker::sendScreenView() {
    // A screen view adds nothing beyond the tracker's fields and its type.
    send(QStringLiteral("screenview"), {});
}

void QueuedAnalyticsTracker::sendEvent(const QString& category, const QString& action,
                                       const std::optional<QString>& label,
                                       std::optional<std::int64_t> value) {
    AnalyticsHit hit{{QLatin1String(kEventCategoryField), category},
                     {QLatin1String(kEventActionField), action}};
    // Label and value go in only when given, so an absent one is left out of the hit rather than
    // sent empty; a value of 42 becomes the text "42".
    if (label) {
        hit.insert(QLatin1String(kEventLabelField), *label);
    }
    if (value) {
        hit.insert(QLatin1String(kEventValueField), QString::number(*value));
    }
    send(QStringLiteral("event"), hit);
}

void QueuedAnalyticsTracker::sendNonFatalException(const QString& description) {
    sendException(description, Severity::NonFatal);
}

void QueuedAnalyticsTracker::sendFatalException(const QString& description) {
    sendException(description, Severity::Fatal);
}

void QueuedAnalyticsTracker::sendException(const QString& description, Severity severity) {
    // Severity travels as the text "1" for fatal and "0" for non-fatal.
    const QString fatal = severity == Severity::Fatal ? QStringLiteral("1") : QStringLiteral("0");
    send(QStringLiteral("exception"), {{QLatin1String(kExceptionDescriptionField), description},
                                       {QLatin1String(kExceptionFatalField), fatal}});
}

void QueuedAnalyticsTracker::send(const QString& hitType, const AnalyticsHit& hitFields) {
    AnalyticsHit hit = m_fields;
    // Layered in this order, so a report's field is written over a tracker field of the same name.
    hit.insert(hitFields);
    // The hit type is written last, so neither set() nor a report's fields can change it.
    hit.insert(QLatin1String(kHitTypeField), hitType);
    m_queue.append(std::move(hit));
}
