/*
 * Adapts the rating prompt's question to an alert. presentAlert turns the first button title into
 * the cancel button and the rest into other buttons, stores the answer handler and shows a new
 * alert. This object is the alert's delegate, so the tapped index comes back through
 * alertViewClickedButtonAtIndex, which runs the stored handler once.
 */
#include "AlertRatingPromptPresenter.h"

#include "AlertView.h"
#include "UrlOpener.h"

#include <vector>

AlertRatingPromptPresenter::AlertRatingPromptPresenter() = default;

AlertRatingPromptPresenter::~AlertRatingPromptPresenter() = default;

void AlertRatingPromptPresenter::presentAlert(const QString& title, const QString& message,
                                              const QStringList& buttonTitles,
                                              AnswerHandler answer) {
    // The first button answers "no" and is the alert's cancel button.
    const std::optional<QString> cancel =
        buttonTitles.isEmpty() ? std::nullopt : std::optional(buttonTitles.front());
    // With no titles there is no cancel button and no other buttons.
    const std::vector<QString> others(buttonTitles.begin() + (cancel ? 1 : 0), buttonTitles.end());
    // A second question replaces any unanswered handler and destroys the earlier alert.
    m_answer = std::move(answer);
    m_alert = std::make_unique<ui::AlertView>(title, message, this, cancel, others);
    m_alert->show();
}

bool AlertRatingPromptPresenter::openURL(const QString& url) {
    return UrlOpener::current().openURL(url);
}

void AlertRatingPromptPresenter::alertViewClickedButtonAtIndex(ui::AlertView&, int index) {
    // The handler is cleared before it is called, so a second click does nothing.
    if (AnswerHandler answer = std::exchange(m_answer, nullptr))
        answer(index);
}
