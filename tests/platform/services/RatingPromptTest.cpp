/*
 * Tests RatingPrompt, which keeps first-use time, use count and answers in UserDefaults, and asks
 * for a rating through a presenter once configured day and use thresholds are met. SetUp clears
 * those keys and builds a prompt with the recording presenter, the standard defaults and a clock
 * lambda that returns m_now. Tests therefore move time with passDays instead of waiting. Answers
 * are given by pressing buttons on RecordingRatingPresenter, and a restart is imitated by
 * resetting the defaults and building a new prompt.
 */
#include "RecordingRatingPresenter.h"

#include <DeploymentSettings.h>
#include <RatingPrompt.h>
#include <UserDefaults.h>

#include <gtest/gtest.h>

namespace {

// Seconds in a day, 86400, so passDays(6.9) moves m_now by 596160 s.
constexpr qint64 kDay = 24 * 60 * 60;

class RatingPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The standard defaults outlive each test, so stored counts from an earlier test would
        // otherwise count toward the thresholds.
        for (const char* key : {RatingPrompt::kFirstUseDateKey, RatingPrompt::kUseCountKey,
                                RatingPrompt::kDeclinedKey, RatingPrompt::kRatedKey,
                                RatingPrompt::kReminderRequestDateKey}) {
            defaults().removeObjectForKey(QLatin1String(key));
        }
        m_prompt = makePrompt();
    }

    [[nodiscard]] static UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }
    [[nodiscard]] std::unique_ptr<RatingPrompt> makePrompt() {
        // The clock lambda reads m_now on every call, so passDays takes effect at once without
        // rebuilding the prompt.
        auto prompt =
            std::make_unique<RatingPrompt>(m_presenter, defaults(), [this] { return m_now; });
        // The app's settings.
        prompt->configure({.appId = "424242",
                           .daysUntilPrompt = 7,
                           .usesUntilPrompt = 8,
                           .significantEventsUntilPrompt = -1,
                           .daysBeforeReminding = 7,
                           .debug = false});
        return prompt;
    }
    // The cast truncates any fraction of a second.
    void passDays(double days) { m_now = m_now.addSecs(qint64(days * kDay)); }
    // Launch once, then return to the foreground until `uses` uses are counted.
    void use(int uses, bool canPrompt = true) {
        // The first call counts as a launch and the rest as returns to the foreground; each one
        // counts as one use.
        for (int i = 0; i < uses; ++i) {
            if (i == 0) {
                m_prompt->appLaunched(canPrompt);
            } else {
                m_prompt->appEnteredForeground(canPrompt);
            }
        }
    }
    // Reaches both thresholds: 8 uses over 7 days.
    void useUntilAsked() {
        // Seven uses on the first day, then the eighth use after seven days reaches both
        // thresholds at once.
        use(7);
        passDays(7);
        m_prompt->appEnteredForeground(true);
    }

    // A fixed UTC start makes day arithmetic independent of the machine's time zone.
    QDateTime m_now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    RecordingRatingPresenter m_presenter;
    std::unique_ptr<RatingPrompt> m_prompt;
};

struct ThresholdCase {
    int usesBefore;   // uses on the first day
    double daysLater; // then this many days pass
    int usesAfter;    // and these uses follow
    bool asked;
};

class RatingPromptThresholdTest : public RatingPromptTest,
                                  public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(RatingPromptThresholdTest, AsksOnceBothEightUsesAndSevenDaysAreReached) {
    const ThresholdCase c = GetParam();
    use(c.usesBefore);
    passDays(c.daysLater);
    for (int i = 0; i < c.usesAfter; ++i) {
        m_prompt->appEnteredForeground(true);
    }
    EXPECT_EQ(m_presenter.alerts.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(m_prompt->useCount(), c.usesBefore + c.usesAfter);
}

// {8, 6.9, 0} has enough uses but too few days, and {7, 7.0, 0} enough days but seven uses. {7,
// 7.0, 1} asks on the eighth use. {20, 6.9, 1} is still short of seven days. {1, 30, 7} makes
// eight uses and asks, while {1, 30, 6} makes seven and does not. Every case checks that each use
// was counted.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, RatingPromptThresholdTest,
    ::testing::Values(ThresholdCase{8, 6.9, 0, false}, ThresholdCase{7, 7.0, 0, false},
                      ThresholdCase{7, 7.0, 1, true}, ThresholdCase{20, 6.9, 1, false},
                      ThresholdCase{1, 30.0, 7, true}, ThresholdCase{1, 30.0, 6, false}));

// The count of 5 and the first-use time survive the reset. Three more uses after seven days then
// make 8 and ask.
TEST_F(RatingPromptTest, UsesAndTheFirstDayAreCountedAcrossRestarts) {
    use(5);
    passDays(7);
    UserDefaults::resetStandardUserDefaults();
    m_prompt = makePrompt();
    EXPECT_EQ(m_prompt->useCount(), 5);
    use(3);
    EXPECT_EQ(m_prompt->useCount(), 8);
    EXPECT_EQ(m_presenter.alerts.size(), 1u);
}

// Uses are counted while prompting is not allowed, and the first foreground that allows it asks at
// once.
TEST_F(RatingPromptTest, WithoutPermissionItCountsButDoesNotAsk) {
    use(8, false);
    passDays(7);
    m_prompt->appEnteredForeground(false);
    EXPECT_TRUE(m_presenter.alerts.empty());
    m_prompt->appEnteredForeground(true);
    EXPECT_EQ(m_presenter.alerts.size(), 1u);
}

// While an alert is shown, a further foreground must not stack a second one. After Rate, even 30
// days and 10 uses bring no further alert.
TEST_F(RatingPromptTest, RatingOpensTheRatingPageAndEndsTheQuestions) {
    useUntilAsked();
    ASSERT_EQ(m_presenter.alerts.size(), 1u);
    EXPECT_EQ(m_presenter.alerts[0].buttonTitles.size(), 3);
    EXPECT_TRUE(m_prompt->isAlertShown());
    m_prompt->appEnteredForeground(true); // no second alert over the first
    EXPECT_EQ(m_presenter.alerts.size(), 1u);

    // The button index is the Answer value cast to int, so the enum's order must match the button
    // order.
    ASSERT_TRUE(m_presenter.pressButton(int(RatingPrompt::Answer::Rate)));
    const QString link = DeploymentSettings::linkForStoreId(
        DeploymentSettings::ratingLinkTemplate(), QStringLiteral("424242"));
    EXPECT_EQ(m_presenter.openedURLs, std::vector<QString>{link});
    EXPECT_TRUE(link.contains("424242"));

    passDays(30);
    use(10);
    EXPECT_EQ(m_presenter.alerts.size(), 1u);
}

// Decline opens nothing and stops every later alert.
TEST_F(RatingPromptTest, DecliningEndsTheQuestionsForGood) {
    useUntilAsked();
    ASSERT_TRUE(m_presenter.pressButton(int(RatingPrompt::Answer::Decline)));
    passDays(30);
    use(10);
    EXPECT_EQ(m_presenter.alerts.size(), 1u);
    EXPECT_TRUE(m_presenter.openedURLs.empty());
}

TEST_F(RatingPromptTest, RemindLaterAsksAgainSevenDaysAfterTheAnswer) {
    useUntilAsked();
    ASSERT_TRUE(m_presenter.pressButton(int(RatingPrompt::Answer::RemindLater)));
    passDays(6.9);
    m_prompt->appEnteredForeground(true);
    EXPECT_EQ(m_presenter.alerts.size(), 1u);
    passDays(0.1);
    m_prompt->appEnteredForeground(true);
    EXPECT_EQ(m_presenter.alerts.size(), 2u);
}

// rateApp opens the page without an alert and stops later alerts, even after the thresholds are
// passed.
TEST_F(RatingPromptTest, AnImmediateRequestOpensThePageWithoutAskingAndEndsTheQuestions) {
    m_prompt->appLaunched(true);
    m_prompt->rateApp();
    EXPECT_TRUE(m_presenter.alerts.empty());
    EXPECT_EQ(m_presenter.openedURLs.size(), 1u);
    passDays(30);
    use(10);
    EXPECT_TRUE(m_presenter.alerts.empty());
}

// With debug set, the first launch asks, although neither threshold is reached.
TEST_F(RatingPromptTest, DebugModeAsksAtTheFirstUse) {
    RatingPrompt::Configuration configuration = m_prompt->configuration();
    configuration.debug = true;
    m_prompt->configure(configuration);
    m_prompt->appLaunched(true);
    EXPECT_EQ(m_presenter.alerts.size(), 1u);
}

} // namespace
