#pragma once

// Told by the hidden keyboard listener when Backspace is pressed while it has the focus.
class KeyboardListenerDelegateProtocol {
public:
    virtual ~KeyboardListenerDelegateProtocol() = default;
    virtual void backspacePressed() = 0;

protected:
    KeyboardListenerDelegateProtocol() = default;
    KeyboardListenerDelegateProtocol(const KeyboardListenerDelegateProtocol&) = default;
    KeyboardListenerDelegateProtocol& operator=(const KeyboardListenerDelegateProtocol&) = default;
};
