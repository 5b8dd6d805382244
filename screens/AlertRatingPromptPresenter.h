#pragma once

#include "AlertViewDelegate.h"
#include "RatingPromptPresenter.h"

#include <memory>

namespace ui {
class AlertView;
}

// Shows the rating prompt's question as an alert in the key window and opens its
// links through the system.
class AlertRatingPromptPresenter : public RatingPromptPresenter, public ui::AlertViewDelegate {
public:
    AlertRatingPromptPresenter();
    ~AlertRatingPromptPresenter() override;

    void presentAlert(const QString& title, const QString& message, const QStringList& buttonTitles,
                      AnswerHandler answer) override;
    bool openURL(const QString& url) override;
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;

    [[nodiscard]] ui::AlertView* alert() const { return m_alert.get(); }

private:
    std::unique_ptr<ui::AlertView> m_alert;
    AnswerHandler m_answer;
};
