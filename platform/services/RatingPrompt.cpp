/*
 * Keeps the prompt's state in the user defaults: the first-use date in seconds since the epoch, a
 * use count, the rated and declined flags and the date of the last remind-later. Each launch or
 * return to the foreground goes through countUse(), which records the first use, adds to the count
 * and, when allowed, checks the conditions and shows the alert. The alert's answer is written back
 * to the defaults, and Rate opens the link built from the configured app id. m_alertShown keeps a
 * second alert from showing before the first is answered.
 */
#include "RatingPrompt.h"

#include "DeploymentSettings.h"

#include <SystemLog.h>
#include <UserDefaults.h>

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

// Milliseconds become fractional seconds, the form in which the dates are stored.
[[nodiscard]] double secondsSinceEpoch(const QDateTime& date) {
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

RatingPrompt::RatingPrompt(RatingPromptPresenter& presenter, UserDefaults& defaults, DateSource now)
    : m_presenter(presenter), m_defaults(defaults), m_now(std::move(now)) {}

void RatingPrompt::configure(const Configuration& configuration) {
    m_configuration = configuration;
}

void RatingPrompt::appLaunched(bool canPromptForRating) {
    countUse(canPromptForRating);
}

void RatingPrompt::appEnteredForeground(bool canPromptForRating) {
    countUse(canPromptForRating);
}

void RatingPrompt::rateApp() {
    // Marked rated before the page opens, so the prompt stops asking even if the page cannot be
    // opened.
    m_defaults.setBoolForKey(true, QLatin1String(kRatedKey));
    m_defaults.synchronize();
    openRatingPage();
}

QString RatingPrompt::ratingLink() const {
    return DeploymentSettings::linkForStoreId(DeploymentSettings::ratingLinkTemplate(),
                                              m_configuration.appId);
}

int RatingPrompt::useCount() const {
    return int(m_defaults.integerForKey(QLatin1String(kUseCountKey)));
}

void RatingPrompt::countUse(bool canPromptForRating) {
    const QString firstUseKey = QLatin1String(kFirstUseDateKey);
    // Only the first use sets the date; any value already under the key is kept.
    if (!m_defaults.objectForKey(firstUseKey).isValid()) {
        m_defaults.setDoubleForKey(secondsSinceEpoch(m_now()), firstUseKey);
    }
    // Written by the store's own save on its thread, not here: every launch counts a use,
    // and the launch must not wait for the disk. A failed save is reported as any other.
    m_defaults.setIntegerForKey(useCount() + 1, QLatin1String(kUseCountKey));
    // The use is counted before the check, so with usesUntilPrompt 3 the alert can show on the
    // third use.
    if (canPromptForRating && !m_alertShown && ratingConditionsMet()) {
        showAlert();
    }
}

bool RatingPrompt::ratingConditionsMet() const {
    // Debug skips even the rated and declined flags.
    if (m_configuration.debug) {
        return true;
    }
    if (m_defaults.boolForKey(QLatin1String(kRatedKey)) ||
        m_defaults.boolForKey(QLatin1String(kDeclinedKey))) {
        return false;
    }
    // Example: with daysUntilPrompt 7, a first use 6.5 days ago still gives false.
    if (daysSince(kFirstUseDateKey) < m_configuration.daysUntilPrompt ||
        useCount() < m_configuration.usesUntilPrompt ||
        m_configuration.significantEventsUntilPrompt > 0) {
        return false;
    }
    // Without a remind-later date the checks above decide alone; with one, daysBeforeReminding
    // must also have passed since it.
    const bool reminderRequested =
        m_defaults.objectForKey(QLatin1String(kReminderRequestDateKey)).isValid();
    return !reminderRequested ||
           daysSince(kReminderRequestDateKey) >= m_configuration.daysBeforeReminding;
}

double RatingPrompt::daysSince(const char* dateKey) const {
    // Gives fractional days: 36 hours after the stored date gives 1.5.
    const double then = m_defaults.doubleForKey(QLatin1String(dateKey));
    return (secondsSinceEpoch(m_now()) - then) / kSecondsPerDay;
}

void RatingPrompt::showAlert() {
    // Set before presenting, so a use counted while the alert is up does not show a second one.
    m_alertShown = true;
    m_presenter.presentAlert(
        QStringLiteral("Enjoying the Calculator?"),
        QStringLiteral("If you like using it, please take a moment to rate it in the store. "
                       "Thank you for your support!"),
        {QStringLiteral("No, Thanks"), QStringLiteral("Rate It Now"),
         QStringLiteral("Remind Me Later")},
        [this](int buttonIndex) { answer(buttonIndex); });
}

void RatingPrompt::answer(int buttonIndex) {
    // Cleared on every answer, so a later use may ask again if the conditions still hold.
    m_alertShown = false;
    // An index outside the three buttons matches no case and records nothing.
    switch (Answer(buttonIndex)) {
    case Answer::Decline:
        m_defaults.setBoolForKey(true, QLatin1String(kDeclinedKey));
        // Answers are saved at once, unlike the use count.
        m_defaults.synchronize();
        break;
    case Answer::Rate:
        rateApp();
        break;
    case Answer::RemindLater:
        m_defaults.setDoubleForKey(secondsSinceEpoch(m_now()),
                                   QLatin1String(kReminderRequestDateKey));
        m_defaults.synchronize();
        break;
    }
}

void RatingPrompt::openRatingPage() {
    const QString link = ratingLink();
    SystemLog::write("Opening the rating page %@", link);
    // A link the presenter cannot open is only logged.
    if (!m_presenter.openURL(link)) {
        SystemLog::write("Could not open the rating page %@", link);
    }
}
