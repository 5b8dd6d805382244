/*
 * Adds buttons whose taps go through clicked with their index. clicked reports the tap to the
 * delegate and then dismisses the view, unless the report destroyed it.
 */
#include "ChoiceListView.h"

#include "ChoiceButton.h"

namespace ui {

// The token is reset first, so a clicked call still running on the stack sees the view as gone;
// the presentation is then taken down without reports.
ChoiceListView::~ChoiceListView() {
    m_lifeToken.reset();
    m_presentation.takeDown();
}

// The captured index equals the button's position in m_buttons, because buttons are only ever
// appended.
int ChoiceListView::addButtonWithTitle(const QString& title) {
    const int index = numberOfButtons();
    std::unique_ptr<ChoiceButton> button = makeButton(title);
    button->addTarget(
        this, [this, index](Control&) { clicked(index); }, ControlEvent::TouchUpInside);
    m_buttons.push_back(addSubview(std::move(button)));
    buttonsChanged();
    return index;
}

QString ChoiceListView::buttonTitleAtIndex(int index) const {
    const ChoiceButton* button = buttonAtIndex(index);
    return button ? button->currentTitle() : QString();
}

ChoiceButton* ChoiceListView::buttonAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? m_buttons[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

void ChoiceListView::clicked(int index) {
    // Taps on a hidden view or one already closing are ignored, so a second tap cannot dismiss
    // twice.
    if (!isShown() || m_presentation.isDismissing())
        return;
    const std::weak_ptr<int> alive = m_lifeToken;
    reportClickedButtonAtIndex(index);
    if (!alive.expired())
        dismissWithClickedButtonIndexAnimated(index, true);
}

} // namespace ui
