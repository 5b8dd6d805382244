#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the rating prompt needs from the interface: an alert with buttons and the
// system's opening of a link. The screen wires it to an alert view and to the
// application's openURL.
class RatingPromptPresenter {
public:
    using AnswerHandler = std::function<void(int buttonIndex)>;

    virtual ~RatingPromptPresenter() = default;

    // Shows an alert; `answer` is called once with the index of the button pressed.
    virtual void presentAlert(const QString& title, const QString& message,
                              const QStringList& buttonTitles, AnswerHandler answer) = 0;
    // Asks the system to open `url`; false when it cannot.
    virtual bool openURL(const QString& url) = 0;
};
