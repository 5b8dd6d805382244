/*
 * Feeds the configuration fetch broken answers after one good fetch has cached secondsToHideAds 5.
 * The answers are a closed connection, no answer, a ten-mebibyte body, bad UTF-8, too-deep
 * nesting, a number beyond double and a top-level array. Each case must keep that value and cached
 * dictionary and write its own log line. The finish callback must come again only for cases marked
 * delegateTold.
 */
#include "MobileConfigFixture.h"

#include <string>

namespace {

enum class Server { Answers, ClosesConnection, NeverAnswers };

struct BadInputCase {
    const char* name;
    Server server;
    int status;
    QByteArray body;
    const char* logLine;
    bool delegateTold;
};

// nestedLevels(2) gives {"a":{"a":1}}.
QByteArray nestedLevels(int levels) {
    return QByteArray("{\"a\":").repeated(levels) + "1" + QByteArray("}").repeated(levels);
}

class MobileConfigBadInputTest : public MobileConfigFixture,
                                 public ::testing::WithParamInterface<BadInputCase> {
protected:
    // Only the Answers case uses the status and body; the others change how the server behaves.
    void serveBadInput(const BadInputCase& c) {
        switch (c.server) {
        case Server::Answers:
            m_server.answerWith({c.status, c.body});
            break;
        case Server::ClosesConnection:
            m_server.setBehaviour(LoopbackHttpServer::Behaviour::CloseConnection);
            break;
        case Server::NeverAnswers:
            m_server.setBehaviour(LoopbackHttpServer::Behaviour::NeverAnswer);
            break;
        }
    }
};

TEST_P(MobileConfigBadInputTest, KeepsThePreviousConfigurationAndLogsIt) {
    const BadInputCase& c = GetParam();
    // The good fetch finishes once, so m_finishedCount starts at 1.
    fetchAnswer(R"({"secondsToHideAds":5})");
    serveBadInput(c);

    m_config->fetchConfig();
    if (c.server == Server::NeverAnswers) {
        // Two requests means the good fetch and this one. The request is still pending at 14.5
        // seconds and given up by 15.
        ASSERT_TRUE(EventPump::runUntil([this] { return m_server.requestCount() == 2; }));
        m_clock.advance(14.5);
        EXPECT_TRUE(m_config->isFetching());
        m_clock.advance(0.5);
    }
    ASSERT_TRUE(EventPump::runUntil([this] { return !m_config->isFetching(); }));

    EXPECT_TRUE(logContains(c.logLine)) << c.logLine;
    // Transport failures, including the oversized body and an error status, leave the count at 1.
    // Parse and storage errors finish the fetch a second time.
    EXPECT_EQ(m_finishedCount, c.delegateTold ? 2 : 1);
    EXPECT_EQ(secondsToHide(), 5);
    // The cache still holds the first answer, with its number stored as qlonglong.
    EXPECT_EQ(cachedDictionary(), QVariant(QVariantMap{{"secondsToHideAds", qlonglong(5)}}));
}

// 10000 levels are refused by the JSON parser itself, while 600 levels parse but cannot be stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, MobileConfigBadInputTest,
    ::testing::Values(
        BadInputCase{"ConnectionClosed",
                     Server::ClosesConnection,
                     0,
                     {},
                     "Keys request failed with:  [(null)]",
                     false},
        BadInputCase{"NoAnswerTimesOut",
                     Server::NeverAnswers,
                     0,
                     {},
                     "Keys request failed with:  [(null)]",
                     false},
        BadInputCase{"TenMebibyteBody", Server::Answers, 200,
                     "{\"a\":\"" + QByteArray(10 * 1024 * 1024, 'x') + "\"}",
                     "Keys request failed with:  [(null)]", false},
        BadInputCase{"InvalidUtf8", Server::Answers, 200, "{\"secondsToHideAds\":\"\xff\xfe\"}",
                     "Error when fetching config:  The data is not valid JSON: invalid UTF8 string",
                     true},
        BadInputCase{"InvalidUtf8WithErrorStatus", Server::Answers, 500, "\xff\xfe",
                     "Keys request failed with:  [500] - [(null)]", false},
        BadInputCase{
            "NestedTenThousandLevels", Server::Answers, 200, nestedLevels(10000),
            "Error when fetching config:  The data is not valid JSON: too deeply nested document",
            true},
        // Valid JSON, but deeper than the preferences file may nest.
        BadInputCase{"NestedSixHundredLevels", Server::Answers, 200, nestedLevels(600),
                     "Refused to store a value of type QVariantMap under key", true},
        BadInputCase{"NumberBeyondDouble", Server::Answers, 200, R"({"secondsToHideAds":1e400})",
                     "Error when fetching config:  The data is not valid JSON: illegal number",
                     true},
        BadInputCase{"ArrayInsteadOfObject", Server::Answers, 200, "[1,2]",
                     "Error when fetching config:  The JSON text is not an object.", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
