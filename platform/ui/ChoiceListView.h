#pragma once

#include "OverlayPresentation.h"
#include "View.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {

class ChoiceButton;

// What an alert and an action sheet share: a list of buttons by index, shown over the
// window, where a tap on a button tells the delegate its index and closes the view.
// Touches on the view itself stay on it. The caller owns the view; destroying a shown
// one takes it away without reports.
class ChoiceListView : public View {
public:
    ~ChoiceListView() override;

    // Returns the new button's index.
    int addButtonWithTitle(const QString& title);
    [[nodiscard]] int numberOfButtons() const { return static_cast<int>(m_buttons.size()); }
    [[nodiscard]] QString buttonTitleAtIndex(int index) const;
    [[nodiscard]] ChoiceButton* buttonAtIndex(int index) const;
    [[nodiscard]] int cancelButtonIndex() const { return m_cancelIndex; }
    [[nodiscard]] bool isShown() const { return m_presentation.isShown(); }
    // Reports the index to the delegate (will-dismiss now, did-dismiss at the end).
    virtual void dismissWithClickedButtonIndexAnimated(int index, bool animated) = 0;

    void touchesBeganWithEvent(const TouchSet&, Event*) override {}
    void touchesMovedWithEvent(const TouchSet&, Event*) override {}
    void touchesEndedWithEvent(const TouchSet&, Event*) override {}
    void touchesCancelledWithEvent(const TouchSet&, Event*) override {}

protected:
    ChoiceListView() = default;

    [[nodiscard]] virtual std::unique_ptr<ChoiceButton> makeButton(const QString& title) const = 0;
    // After a button was added.
    virtual void buttonsChanged() = 0;
    // Tells the delegate of a tap on the button; the delegate may destroy the view.
    virtual void reportClickedButtonAtIndex(int index) = 0;

    [[nodiscard]] const std::vector<ChoiceButton*>& buttons() const { return m_buttons; }
    void setCancelIndex(int index) { m_cancelIndex = index; }
    [[nodiscard]] OverlayPresentation& presentation() { return m_presentation; }
    // As a tap on the button: tells the delegate, then closes.
    void clicked(int index);

private:
    std::vector<ChoiceButton*> m_buttons;
    int m_cancelIndex = -1;
    OverlayPresentation m_presentation;
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};

} // namespace ui
