#pragma once

#include <QByteArray>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QNetworkReply;
class Timer;

// One GET in flight for HttpClient: gathers the body under a size cap, watches
// a time-out on the main run loop's clock, and settles exactly once: with the
// response, or with nothing when the exchange failed. Main thread only.
class HttpRequest {
public:
    struct Response {
        int statusCode = 0;
        QByteArray body;
    };
    struct Limits {
        double timeoutSeconds = 0.0;
        qint64 maxBodyBytes = 0;
    };
    using SettleHandler = std::function<void(std::optional<Response>)>;

    // Takes ownership of `reply`.
    HttpRequest(QNetworkReply* reply, Limits limits, SettleHandler onSettled);
    // Abandons the exchange if it is still running; the handler is not called.
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

private:
    void checkDeclaredLength();
    void readAvailable();
    void finish();
    void fail();
    [[nodiscard]] bool bodyTooLarge() const;
    [[nodiscard]] std::optional<Response> response() const;
    void settle(std::optional<Response> response);

    QNetworkReply* m_reply;
    Limits m_limits;
    SettleHandler m_onSettled;
    QByteArray m_body;
    std::shared_ptr<Timer> m_timeout;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_settled = false;
};
