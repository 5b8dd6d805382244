#include "KeyboardListenerView.h"

#include "KeyboardListenerDelegateProtocol.h"

KeyboardListenerView::KeyboardListenerView(KeyboardListenerDelegateProtocol* delegate)
    : ui::TextField(QRectF(0, 0, 0, 0)), m_delegate(delegate) {
    // The desktop shows no on-screen keyboard, bar or correction for it to turn off.
    setClipsToBounds(true);
}

std::vector<ui::KeyCommand> KeyboardListenerView::keyCommands() const {
    auto* self = const_cast<KeyboardListenerView*>(this);
    return {{ui::KeyCommand::inputBackspace, ui::KeyModifiers::None,
             [self] { self->keyboardButtonBackspace(); }}};
}

void KeyboardListenerView::keyboardButtonBackspace() {
    if (m_delegate)
        m_delegate->backspacePressed();
}

bool KeyboardListenerView::canPerformActionWithSender(const std::string&, const void*) const {
    return false;
}

void KeyboardListenerView::draw(QPainter&) const {
    // Never seen: no caret, no text.
}
