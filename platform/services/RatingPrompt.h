#pragma once

#include "RatingPromptPresenter.h"

#include <QDateTime>
#include <QString>

#include <functional>

class UserDefaults;

// Stand-in for the app-rating prompt. It counts uses (launches and returns to
// the foreground) and the days since the first use, both kept in the standard
// user defaults, and once the configured thresholds are reached asks the user
// through an alert: rate now (the rating page opens), remind later, or never.
class RatingPrompt {
public:
    struct Configuration {
        QString appId;
        int daysUntilPrompt = 0;
        int usesUntilPrompt = 0;
        // The app reports no significant events, so a positive threshold keeps
        // the prompt from ever showing; zero or less leaves it out.
        int significantEventsUntilPrompt = -1;
        int daysBeforeReminding = 0;
        // Asks at every allowed use, whatever the counts.
        bool debug = false;
    };

    // Button indexes of the alert.
    enum class Answer { Decline = 0, Rate = 1, RemindLater = 2 };

    using DateSource = std::function<QDateTime()>;

    // Keys in the user defaults.
    static constexpr const char* kFirstUseDateKey = "RatingPromptFirstUseDate";
    static constexpr const char* kUseCountKey = "RatingPromptUseCount";
    static constexpr const char* kDeclinedKey = "RatingPromptDeclined";
    static constexpr const char* kRatedKey = "RatingPromptRated";
    static constexpr const char* kReminderRequestDateKey = "RatingPromptReminderRequestDate";

    // `presenter` and `defaults` must outlive the prompt; `now` gives the
    // wall-clock time (days are counted across runs of the program).
    explicit RatingPrompt(RatingPromptPresenter& presenter, UserDefaults& defaults,
                          DateSource now = &QDateTime::currentDateTimeUtc);

    void configure(const Configuration& configuration);
    [[nodiscard]] const Configuration& configuration() const { return m_configuration; }

    // Count one use; with `canPromptForRating` the alert may show now.
    void appLaunched(bool canPromptForRating);
    void appEnteredForeground(bool canPromptForRating);
    // The user asked to rate: opens the rating page at once.
    void rateApp();

    [[nodiscard]] QString ratingLink() const;
    [[nodiscard]] int useCount() const;
    [[nodiscard]] bool isAlertShown() const { return m_alertShown; }

private:
    void countUse(bool canPromptForRating);
    [[nodiscard]] bool ratingConditionsMet() const;
    [[nodiscard]] double daysSince(const char* dateKey) const;
    void showAlert();
    void answer(int buttonIndex);
    void openRatingPage();

    RatingPromptPresenter& m_presenter;
    UserDefaults& m_defaults;
    DateSource m_now;
    Configuration m_configuration;
    bool m_alertShown = false;
};
