#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "HttpRequest.h"

class QNetworkAccessManager;

// Asynchronous HTTP GET. Every request ends in exactly one report, delivered on
// the main thread through the main queue: completion with the status code, the
// body and the body as text (none when it is not UTF-8), or failure when no
// complete answer arrived (connection trouble, time-out, a body over the cap, a
// URL that is not http or https). Create and use it on the main thread.
class HttpClient {
public:
    using CompletionHandler = std::function<void(int statusCode, const QByteArray& body,
                                                 const std::optional<QString>& text)>;
    // A failure carries no answer, so its text is always none here; the handler
    // keeps the shape of the platform callback it stands in for.
    using FailureHandler = std::function<void(const std::optional<QString>& text)>;

    static constexpr double kDefaultTimeoutSeconds = 15.0;
    static constexpr qint64 kDefaultMaxBodyBytes = 1024 * 1024;

    HttpClient();
    // Requests still in flight are abandoned and report nothing.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void get(const QUrl& url, CompletionHandler onCompletion, FailureHandler onFailure);

    // The time-out runs on the main run loop's clock.
    void setTimeoutSeconds(double seconds);
    void setMaxBodyBytes(qint64 bytes);

private:
    using RequestId = quint64;

    void deliver(RequestId id, const std::optional<HttpRequest::Response>& response,
                 const CompletionHandler& onCompletion, const FailureHandler& onFailure);

    std::unique_ptr<QNetworkAccessManager> m_network;
    std::map<RequestId, std::unique_ptr<HttpRequest>> m_requests;
    RequestId m_nextId = 0;
    double m_timeoutSeconds = kDefaultTimeoutSeconds;
    qint64 m_maxBodyBytes = kDefaultMaxBodyBytes;
    // Reports queued for the main thread check it, so none reaches a destroyed client.
    std::shared_ptr<HttpClient*> m_self;
};
