/*
 * Behaviour tests for MobileConfig built on the fixture. They cover how the address is built or
 * refused, how fetches are merged, HTTP errors, empty and non-JSON answers, persistence across
 * simulated restarts, and dropping of JSON nulls. Most tests queue a server answer, fetch, then
 * inspect the client, the delegate counters, the log file and the cached dictionary.
 */
#include "MobileConfigFixture.h"

#include "UserDefaults.h"

namespace {

using MobileConfigTest = MobileConfigFixture;

TEST_F(MobileConfigTest, AddressIsBaseAddressAndAppIdentifier) {
    // The configured base address gets the app identifier appended as one more path segment.
    EXPECT_EQ(m_config->configURL(), m_server.url("/mobileconfig/Rizizoderu1.0"));
}

TEST_F(MobileConfigTest, InvalidAddressAndPlainConstructionAreRefused) {
    // The space in the host makes the address invalid; the error detail shows the full address,
    // identifier included, in brackets.
    auto badUrl =
        MobileConfig::initWithConfigUrlAndDelegate("http://exa mple.com/mobileconfig", this);
    ASSERT_TRUE(std::holds_alternative<MobileConfigError>(badUrl));
    EXPECT_EQ(std::get<MobileConfigError>(badUrl).name, QString("Invalid config url!"));
    EXPECT_EQ(std::get<MobileConfigError>(badUrl).detail,
              QString("[http://exa mple.com/mobileconfig/Rizizoderu1.0]"));

    auto plain = MobileConfig::init();
    ASSERT_TRUE(std::holds_alternative<MobileConfigError>(plain));
    EXPECT_EQ(std::get<MobileConfigError>(plain).name, QString("Invalid initializer"));
    EXPECT_TRUE(std::get<MobileConfigError>(plain).detail.isEmpty());
}

TEST_F(MobileConfigTest, TwoFetchesInARowSendOneRequest) {
    m_server.answerWith({200, R"({"secondsToHideAds":5})"});
    // A second fetchConfig while the first is still in flight must start neither another request
    // nor another delegate call.
    m_config->fetchConfig();
    fetchAndSettle();
    EXPECT_EQ(m_server.requestCount(), 1);
    EXPECT_EQ(m_server.requestPaths().front(), QString("/mobileconfig/Rizizoderu1.0"));
    EXPECT_EQ(m_finishedCount, 1);
}

TEST_F(MobileConfigTest, AfterA404TheNextFetchSendsANewRequest) {
    fetchAnswer(R"({"secondsToHideAds":5})");
    // A 404 leaves the earlier value in force and does not call the delegate, so m_finishedCount
    // stays 1.
    m_server.answerWith({404, "no such app"});
    fetchAndSettle();
    EXPECT_TRUE(logContains("Keys request failed with:  [404] - [no such app]"));
    EXPECT_EQ(m_finishedCount, 1);
    EXPECT_EQ(secondsToHide(), 5);

    fetchAnswer(R"({"secondsToHideAds":6})");
    // Three requests: the first answer, the 404 and this one, so a failed fetch does not block
    // later ones.
    EXPECT_EQ(m_server.requestCount(), 3);
    EXPECT_EQ(secondsToHide(), 6);
}

TEST_F(MobileConfigTest, DelegateReadsSeeTheAnswerItIsToldOf) {
    fetchAnswer(R"({"secondsToHideAds":7})");
    EXPECT_EQ(m_finishedCount, 1);
    // The delegate read 7 inside the callback, so the new values are already in force when it is
    // told.
    EXPECT_EQ(m_secondsSeenByDelegate, 7);
    EXPECT_EQ(m_config->configKeys(), (QVariantMap{{"secondsToHideAds", qlonglong(7)}}));
}

TEST_F(MobileConfigTest, EmptyObjectEmptiesConfigurationAndCache) {
    fetchAnswer(R"({"secondsToHideAds":5,"launchesBeforeAds":3})");
    // An empty object replaces rather than merges: both keys fall back to their defaults and the
    // cache holds an empty map.
    fetchAnswer("{}");
    EXPECT_EQ(secondsToHide(), 90);
    EXPECT_EQ(m_config->getIntValueForKeyWithDefaultValueOf("launchesBeforeAds", 0), 0);
    EXPECT_EQ(cachedDictionary(), QVariant(QVariantMap()));
}

TEST_F(MobileConfigTest, AnswerThatIsNotJsonKeepsTheConfigurationAndStillReachesTheDelegate) {
    fetchAnswer(R"({"secondsToHideAds":5})");
    fetchAnswer("<html>busy</html>");
    // Unlike the 404, a body that fails to parse still calls the delegate; configKeys is empty
    // while reads keep the previous value 5.
    EXPECT_EQ(m_finishedCount, 2);
    EXPECT_EQ(m_secondsSeenByDelegate, 5);
    EXPECT_FALSE(m_config->configKeys().has_value());
    EXPECT_TRUE(logContains("Error when fetching config:  The data is not valid JSON"));
    EXPECT_EQ(cachedDictionary(), QVariant(QVariantMap{{"secondsToHideAds", qlonglong(5)}}));
}

TEST_F(MobileConfigTest, ConfigurationOfOneLaunchIsInForceAtTheStartOfTheNext) {
    fetchAnswer(R"({"secondsToHideAds":5,"maxadheight":{"tablet":{"landscape":"50"}}})");
    m_config.reset();
    restartProcess();

    // With the server never answering, the values read below can only come from what the previous
    // launch stored.
    m_server.setBehaviour(LoopbackHttpServer::Behaviour::NeverAnswer);
    m_config = makeConfig();
    m_config->fetchConfig();
    EXPECT_EQ(secondsToHide(), 5);
    EXPECT_EQ(m_config->getNestedValueWithDefaultValue("0", {"maxadheight", "tablet", "landscape"}),
              QVariant(QString("50")));
}

TEST_F(MobileConfigTest, NullsAreDroppedAndTheRestIsStoredAndInForce) {
    fetchAnswer(
        R"({"gone":null,"secondsToHideAds":5,"nested":{"gone":null,"kept":1},"list":[1,null,2]})");
    // After the restart these reads are served from the stored copy, so nulls are absent there
    // too, including inside nested objects and lists.
    restartProcess();
    EXPECT_FALSE(MobileConfig::getValue({"gone"}).has_value());
    EXPECT_EQ(secondsToHide(), 5);
    EXPECT_EQ(MobileConfig::getValue({"nested"}), QVariant(QVariantMap{{"kept", qlonglong(1)}}));
    EXPECT_EQ(MobileConfig::getValue({"list"}), QVariant(QVariantList{qlonglong(1), qlonglong(2)}));
}

} // namespace
