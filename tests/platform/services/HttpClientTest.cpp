/*
 * Tests HttpClient against a LoopbackHttpServer on 127.0.0.1. Each test sets how the server
 * answers, issues a GET and collects every completion or failure callback into m_reports. fetch
 * turns the event loop through EventPump until a report arrives, then checks that exactly one
 * came. The timeout tests instead move a ManualClock after the request is read, so the client's
 * limit is measured on that clock rather than on real time. Fixture members are built in
 * declaration order: clock, server, then client.
 */
#include "HttpClient.h"
#include "EventPump.h"
#include "LoopbackHttpServer.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// One callback's outcome. A failure carries only optional text, so statusCode stays 0 and body
// stays empty when failed is true.
struct Report {
    bool failed = false;
    int statusCode = 0;
    QByteArray body;
    std::optional<QString> text;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Both callbacks append to m_reports, so a test can count reports to see that the client calls
    // back once and by one route only. They capture this, so they must not run after the fixture
    // is gone.
    void get(const QUrl& url) {
        m_client->get(
            url,
            [this](int statusCode, const QByteArray& body, const std::optional<QString>& text) {
                m_reports.push_back({false, statusCode, body, text});
            },
            [this](const std::optional<QString>& text) {
                m_reports.push_back({true, 0, {}, text});
            });
    }

    // One request, run until its single report arrives.
    Report fetch(const QUrl& url) {
        get(url);
        // runUntil gives false after its 20-second real-time guard. EXPECT rather than ASSERT lets
        // the size check below still report what arrived.
        EXPECT_TRUE(EventPump::runUntil([this] { return !m_reports.empty(); }));
        EXPECT_EQ(m_reports.size(), 1U);
        // With no report, a default Report (failed false, status 0) is returned so the caller's
        // own expectations fail instead of reading an empty vector.
        return m_reports.empty() ? Report{} : m_reports.front();
    }

    ManualClock m_clock;
    LoopbackHttpServer m_server;
    // Held by pointer so DestroyedClientReportsNothing can destroy the client mid-request while
    // the server and m_reports live on.
    std::unique_ptr<HttpClient> m_client = std::make_unique<HttpClient>();
    std::vector<Report> m_reports;
};

TEST_F(HttpClientTest, CompletionCarriesStatusBodyAndText) {
    m_server.answerWith({200, R"({"a":1})"});
    const Report report = fetch(m_server.url("/mobileconfig/app"));
    EXPECT_FALSE(report.failed);
    EXPECT_EQ(report.statusCode, 200);
    EXPECT_EQ(report.body, QByteArray(R"({"a":1})"));
    EXPECT_EQ(report.text, QString(R"({"a":1})"));
    EXPECT_EQ(m_server.requestPaths(), QList<QString>{"/mobileconfig/app"});
}

// A 404 still arrives through the completion callback, with its status and its body as text.
TEST_F(HttpClientTest, ErrorStatusIsAnAnswerNotAFailure) {
    m_server.answerWith({404, "missing"});
    const Report report = fetch(m_server.url("/x"));
    EXPECT_FALSE(report.failed);
    EXPECT_EQ(report.statusCode, 404);
    EXPECT_EQ(report.text, QString("missing"));
}

// The raw bytes pass through unchanged, but text stays an empty optional because the body cannot
// be read as UTF-8.
TEST_F(HttpClientTest, BodyThatIsNotUtf8HasNoText) {
    m_server.answerWith({200, QByteArray("{\"a\":\"\xff\xfe\"}")});
    const Report report = fetch(m_server.url("/x"));
    EXPECT_FALSE(report.failed);
    EXPECT_EQ(report.body, QByteArray("{\"a\":\"\xff\xfe\"}"));
    EXPECT_FALSE(report.text.has_value());
}

// The server aborts the socket once it has read the request header, so no status line ever
// arrives.
TEST_F(HttpClientTest, ClosedConnectionIsAFailure) {
    m_server.setBehaviour(LoopbackHttpServer::Behaviour::CloseConnection);
    const Report report = fetch(m_server.url("/x"));
    EXPECT_TRUE(report.failed);
    EXPECT_FALSE(report.text.has_value());
}

// Real events are awaited only until the server has read the request; after that only ManualClock
// moves. At 14.5 s there is no report, and at 15.0 s there is exactly one failure.
TEST_F(HttpClientTest, SilentServerTimesOutAfterFifteenSecondsOfTheRunLoopClock) {
    m_server.setBehaviour(LoopbackHttpServer::Behaviour::NeverAnswer);
    get(m_server.url("/x"));
    ASSERT_TRUE(EventPump::runUntil([this] { return m_server.requestCount() == 1; }));
    m_clock.advance(14.5);
    EXPECT_TRUE(m_reports.empty());
    m_clock.advance(0.5);
    ASSERT_EQ(m_reports.size(), 1U);
    EXPECT_TRUE(m_reports.front().failed);
}

// Only the failure report is checked; the file URL is never served by the loopback server.
TEST_F(HttpClientTest, UrlThatIsNotHttpFailsWithoutReadingIt) {
    const Report report = fetch(QUrl("file:///etc/hostname"));
    EXPECT_TRUE(report.failed);
}

// After reset, 20 s of clock time passes the 15 s limit, and still no callback may reach
// m_reports.
TEST_F(HttpClientTest, DestroyedClientReportsNothing) {
    m_server.answerWith({200, "{}"});
    get(m_server.url("/x"));
    ASSERT_TRUE(EventPump::runUntil([this] { return m_server.requestCount() == 1; }));
    m_client.reset();
    m_clock.advance(20.0);
    EXPECT_TRUE(m_reports.empty());
}

// declareLength chooses whether the server sends Content-Length; without it the client learns the
// size only as bytes arrive before the close.
struct BodySizeCase {
    const char* name;
    qsizetype bytes;
    bool declareLength;
    bool fails;
};

class HttpClientBodySizeTest : public HttpClientTest,
                               public ::testing::WithParamInterface<BodySizeCase> {};

TEST_P(HttpClientBodySizeTest, BodiesOverOneMebibyteFail) {
    const BodySizeCase& c = GetParam();
    m_server.answerWith({200, QByteArray(c.bytes, 'x'), c.declareLength});
    const Report report = fetch(m_server.url("/x"));
    EXPECT_EQ(report.failed, c.fails);
    if (!c.fails) {
        EXPECT_EQ(report.body.size(), c.bytes);
    }
}

// The cap is 1024 * 1024 = 1048576 bytes. Exactly that passes with its full body, and 1048577
// fails. Ten mebibytes fails both declared and undeclared. The last lambda names each instance
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientBodySizeTest,
    ::testing::Values(BodySizeCase{"ExactlyTheCap", 1024 * 1024, true, false},
                      BodySizeCase{"OneByteOver", 1024 * 1024 + 1, true, true},
                      BodySizeCase{"TenMebibytesDeclared", 10 * 1024 * 1024, true, true},
                      BodySizeCase{"TenMebibytesUndeclared", 10 * 1024 * 1024, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
