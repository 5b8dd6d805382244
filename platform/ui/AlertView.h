#pragma once

#include "ChoiceListView.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ui {

class AlertViewDelegate;
class ChoiceButton;
class Label;

// A message in a rounded panel in the middle of the key window, over a dimmed
// screen, with its buttons at the bottom: two side by side, otherwise one under the
// other. The cancel button, when given, is button 0 and bold. A tap on a button
// tells the delegate its index and closes the alert; touches elsewhere do nothing.
// Escape taps the cancel button.
// The caller owns the alert; destroying a shown alert takes it away without reports.
class AlertView : public ChoiceListView {
public:
    AlertView(QString title, QString message, AlertViewDelegate* delegate,
              std::optional<QString> cancelButtonTitle,
              const std::vector<QString>& otherButtonTitles = {});
    ~AlertView() override;

    [[nodiscard]] const QString& title() const { return m_title; }
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] AlertViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(AlertViewDelegate* delegate) { m_delegate = delegate; }

    void show();
    // Shows an alert with one button that no caller keeps: it stays until tapped, or until
    // the next one with the same title takes its place.
    static void showUnowned(const QString& title, const QString& message, const QString& button);
    void dismissWithClickedButtonIndexAnimated(int index, bool animated) override;

    void layoutSubviews() override;
    void draw(QPainter& painter) const override;

    static constexpr double width = 270.0;
    static constexpr double buttonHeight = 44.0;
    static constexpr double duration = 0.2;

protected:
    [[nodiscard]] std::unique_ptr<ChoiceButton> makeButton(const QString& title) const override;
    void buttonsChanged() override { setNeedsLayout(); }
    void reportClickedButtonAtIndex(int index) override;

private:
    [[nodiscard]] bool sideBySide() const { return numberOfButtons() == 2; }
    [[nodiscard]] double textHeight() const;
    [[nodiscard]] double preferredHeight() const;

    QString m_title;
    QString m_message;
    AlertViewDelegate* m_delegate;
    Label* m_titleLabel;
    Label* m_messageLabel;
};

} // namespace ui
