/*
 * Drives one network reply to a single outcome. The constructor wires the reply's header, data and
 * finished signals and a one-shot time-out, and each path ends in finish() or fail(). finish()
 * drains the last data and settles with the response; fail() settles with nothing and aborts.
 * m_settled guards every path so the handler runs once, and the destructor cuts the connections
 * and stops the timer before it touches the reply.
 */
#include "HttpRequest.h"

#include "Timer.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Qt reports 4xx and 5xx statuses as errors, but they are answers all the same.
bool isHttpStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    // Relies on Qt numbering the content errors and the server errors as two contiguous ranges;
    // any other error code counts as a transport failure.
    const bool contentError =
        code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError;
    const bool serverError =
        code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError;
    return contentError || serverError;
}

// Keeps Qt from buffering much more than the cap before we get to look at it.
constexpr qint64 kReadBufferBytes = 64 * 1024;

} // namespace

HttpRequest::HttpRequest(QNetworkReply* reply, Limits limits, SettleHandler onSettled)
    : m_reply(reply), m_limits(limits), m_onSettled(std::move(onSettled)) {
    m_reply->setReadBufferSize(kReadBufferBytes);
    // metaDataChanged arrives with the headers, so an oversize declared length fails before any
    // body is read.
    m_connections.push_back(QObject::connect(m_reply, &QNetworkReply::metaDataChanged,
                                             [this] { checkDeclaredLength(); }));
    m_connections.push_back(
        QObject::connect(m_reply, &QNetworkReply::readyRead, [this] { readAvailable(); }));
    m_connections.push_back(
        QObject::connect(m_reply, &QNetworkReply::finished, [this] { finish(); }));
    // On expiry it fails however much data has arrived; settle() invalidates it on every other
    // outcome.
    m_timeout = Timer::scheduledTimerWithTimeInterval(m_limits.timeoutSeconds, TimerRepeat::Once,
                                                      [this](Timer&) { fail(); });
}

HttpRequest::~HttpRequest() {
    // Disconnecting before the abort below keeps the finished signal that abort emits from
    // reaching finish() on a request being destroyed.
    m_timeout->invalidate();
    for (const auto& connection : m_connections) {
        QObject::disconnect(connection);
    }
    if (m_reply->isRunning()) {
        m_reply->abort();
    }
    // deleteLater leaves the deletion to the event loop, so the reply is not deleted from inside
    // one of its own signal handlers.
    m_reply->deleteLater();
}

void HttpRequest::checkDeclaredLength() {
    const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // Example: with a 1 MiB cap a declared length of 2,000,000 fails at once; a missing header
    // passes here and is left to bodyTooLarge().
    if (declared.isValid() && declared.toLongLong() > m_limits.maxBodyBytes) {
        fail();
    }
}

void HttpRequest::readAvailable() {
    if (m_settled) {
        return;
    }
    // The chunk is appended before the check, so on failure the body can exceed the cap by up to
    // one read's worth.
    m_body += m_reply->readAll();
    if (bodyTooLarge()) {
        fail();
    }
}

void HttpRequest::finish() {
    // Data that came with finished can still trip the cap, in which case the request has settled
    // and no response is built.
    readAvailable();
    if (!m_settled) {
        settle(response());
    }
}

void HttpRequest::fail() {
    if (m_settled) {
        return;
    }
    settle(std::nullopt);
    // The partial body is dropped once the failure has been reported.
    m_body.clear();
    // Aborting emits finished at once; settling first makes finish() a no-op.
    m_reply->abort();
}

bool HttpRequest::bodyTooLarge() const {
    return m_body.size() > m_limits.maxBodyBytes;
}

std::optional<HttpRequest::Response> HttpRequest::response() const {
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = m_reply->error();
    // No status attribute means no HTTP answer arrived. A transport error with a status also gives
    // nothing, while a 404 or a 500 becomes a Response.
    if (!status.isValid() || (error != QNetworkReply::NoError && !isHttpStatusError(error))) {
        return std::nullopt;
    }
    return Response{status.toInt(), m_body};
}

void HttpRequest::settle(std::optional<Response> response) {
    // Marked settled before the handler runs, so any signal the handler's work triggers finds the
    // request already settled.
    m_settled = true;
    m_timeout->invalidate();
    m_onSettled(std::move(response));
}
