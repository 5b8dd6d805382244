#pragma once

#include <AnalyticsTracker.h>

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Test double of the analytics tracker: keeps every report for a test to read.
class RecordingAnalyticsTracker final : public AnalyticsTracker {
public:
    struct Event {
        QString category;
        QString action;
        std::optional<QString> label;
        std::optional<std::int64_t> value;
        bool operator==(const Event&) const = default;
    };

    void set(const QString& field, const QString& value) override { fields[field] = value; }
    // Each screen view records the screen name in force.
    void sendScreenView() override {
        screenViews.push_back(fields.value(QLatin1String(kScreenNameField)));
    }
    void sendEvent(const QString& category, const QString& action,
                   const std::optional<QString>& label,
                   std::optional<std::int64_t> value) override {
        events.push_back({category, action, label, value});
    }
    void sendNonFatalException(const QString& description) override {
        exceptions.push_back(description);
    }

    QMap<QString, QString> fields;
    std::vector<QString> screenViews;
    std::vector<Event> events;
    std::vector<QString> exceptions;
};
