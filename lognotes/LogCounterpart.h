#pragma once

#include <QString>

#include <optional>

// The screen the log works for: it takes an entry's expression or result into the
// calculator and gets the hardware-keyboard focus back after each log action.
class LogCounterpart {
public:
    virtual ~LogCounterpart() = default;

    virtual void appendExpression(const std::optional<QString>& text) = 0;
    virtual void pasteDisplayValue(const std::optional<QString>& text) = 0;
    virtual void listenForHardwareKeyboardInput() = 0;
    virtual bool checkForHardwareKeyboardListening() = 0;

protected:
    LogCounterpart() = default;
    LogCounterpart(const LogCounterpart&) = default;
    LogCounterpart& operator=(const LogCounterpart&) = default;
};
