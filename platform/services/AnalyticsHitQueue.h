#pragma once

#include <QMap>
#include <QString>

#include <cstddef>
#include <vector>

// One analytics hit: field name (with its leading "&") to value.
using AnalyticsHit = QMap<QString, QString>;

// Hits waiting to be sent. Sending writes each as one JSON line to a file in
// the Library folder and to the system log: the stand-in has no server.
class AnalyticsHitQueue {
public:
    static constexpr const char* kHitsFileName = "AnalyticsHits.jsonl";

    void append(AnalyticsHit hit);
    // Sends every waiting hit in the order queued; hits that could not be
    // written stay queued for the next dispatch.
    void dispatch();
    [[nodiscard]] std::size_t pendingCount() const { return m_hits.size(); }

    [[nodiscard]] static QString hitsFilePath();
    // The hit as its JSON line (field names without "&").
    [[nodiscard]] static QByteArray jsonLine(const AnalyticsHit& hit);

private:
    std::vector<AnalyticsHit> m_hits;
};
