#pragma once

#include <TextField.h>

class KeyboardListenerDelegateProtocol;

// An invisible, zero-sized text field that holds the focus while nothing else needs
// the keyboard: typed characters land in its text (observed by its owner) and
// Backspace goes to its delegate. It takes no other editing keys (paste, arrows,
// Return), so those reach the screen behind it.
class KeyboardListenerView : public ui::TextField {
public:
    explicit KeyboardListenerView(KeyboardListenerDelegateProtocol* delegate);

    [[nodiscard]] KeyboardListenerDelegateProtocol* listenerDelegate() const { return m_delegate; }
    [[nodiscard]] std::vector<ui::KeyCommand> keyCommands() const override;
    void keyboardButtonBackspace();
    [[nodiscard]] bool canPerformActionWithSender(const std::string& action,
                                                  const void* sender) const override;
    void draw(QPainter& painter) const override;

private:
    KeyboardListenerDelegateProtocol* m_delegate;
};
