#pragma once

#include <RatingPromptPresenter.h>

#include <QString>
#include <QStringList>

#include <vector>

// Test double of the rating prompt's presenter: records the alerts and links,
// and lets a test press a button of the alert shown last.
class RecordingRatingPresenter final : public RatingPromptPresenter {
public:
    struct Alert {
        QString title;
        QString message;
        QStringList buttonTitles;
    };

    void presentAlert(const QString& title, const QString& message, const QStringList& buttonTitles,
                      AnswerHandler answer) override {
        alerts.push_back({title, message, buttonTitles});
        m_answer = std::move(answer);
    }
    bool openURL(const QString& url) override {
        openedURLs.push_back(url);
        return canOpen;
    }

    // Presses button `index` of the alert shown last; false when none is waiting.
    bool pressButton(int index) {
        if (!m_answer) {
            return false;
        }
        AnswerHandler answer = std::move(m_answer);
        m_answer = nullptr;
        answer(index);
        return true;
    }

    std::vector<Alert> alerts;
    std::vector<QString> openedURLs;
    bool canOpen = true;

private:
    AnswerHandler m_answer;
};
