/*
 * Runs GET requests through one QNetworkAccessManager and tracks each HttpRequest under an
 * increasing id. A finished request hands its result to report, which posts it to the main queue.
 * deliver then removes the request and calls the matching handler. m_self is held weakly by queued
 * callbacks, so results that arrive after the client is destroyed are dropped.
 */
#include "HttpClient.h"

#include "HttpRequest.h"
#include "MainQueue.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace {

std::optional<QString> textOf(const QByteArray& body) {
    // Strict decoding: a body that is not valid UTF-8 gets no text, though its bytes are still
    // delivered.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(body);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

bool isHttpUrl(const QUrl& url) {
    // The scheme is compared without regard to case, so "HTTPS" is accepted.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

HttpClient::HttpClient()
    : m_network(std::make_unique<QNetworkAccessManager>()),
      m_self(std::make_shared<HttpClient*>(this)) {}

HttpClient::~HttpClient() = default;

void HttpClient::setTimeoutSeconds(double seconds) {
    m_timeoutSeconds = seconds;
}

void HttpClient::setMaxBodyBytes(qint64 bytes) {
    m_maxBodyBytes = bytes;
}

void HttpClient::get(const QUrl& url, CompletionHandler onCompletion, FailureHandler onFailure) {
    const RequestId id = m_nextId++;
    std::weak_ptr<HttpClient*> self = m_self;
    auto report = [self, id, onCompletion = std::move(onCompletion),
                   onFailure =
                       std::move(onFailure)](std::optional<HttpRequest::Response> response) {
        // Results always arrive on a later turn of the main queue, even for a rejected URL, so
        // handlers never run inside get().
        MainQueue::async([self, id, onCompletion, onFailure, response = std::move(response)] {
            if (const auto client = self.lock()) {
                (*client)->deliver(id, response, onCompletion, onFailure);
            }
        });
    };
    if (!isHttpUrl(url)) {
        // Non-HTTP and invalid URLs fail without touching the network.
        report(std::nullopt);
        return;
    }
    QNetworkReply* reply = m_network->get(QNetworkRequest(url));
    m_requests.emplace(
        id, std::make_unique<HttpRequest>(
                reply, HttpRequest::Limits{m_timeoutSeconds, m_maxBodyBytes}, std::move(report)));
}

void HttpClient::deliver(RequestId id, const std::optional<HttpRequest::Response>& response,
                         const CompletionHandler& onCompletion, const FailureHandler& onFailure) {
    // The request is erased before the handlers run, so a handler that starts a new get() finds it
    // already gone.
    m_requests.erase(id);
    if (response) {
        onCompletion(response->statusCode, response->body, textOf(response->body));
    } else {
        onFailure(std::nullopt);
    }
}
