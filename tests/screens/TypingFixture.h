/*
 * A fixture for the landscape tablet screen with the log tab setting turned on before launch,
 * typed on through the application's key-press path one character at a time. Each helper advances
 * the manual clock one second after its keys so animations and focus changes settle before a test
 * checks anything.
 */
#pragma once

#include "ScreenFixture.h"

#include <KeyboardEntry.h>
#include <LogEntry.h>
#include <LogTableViewController.h>
#include <PopoverController.h>

#include <string>

// The tablet screen in landscape, with the log panel open, typed on through the keyboard.
class TypingFixture : public LandscapeScreenFixture {
protected:
    void SetUp() override {
        LandscapeScreenFixture::SetUp();
        // Written before launch so the screen is built with the log tab in place.
        SettingsManager::setSettingWithBool(LogTabLocationKey, true);
        launch();
        m_clock.advance(1.0); // the keypad's slide ends and the listener takes the focus
    }

    // The same text is passed as both input and text, so each character arrives as a plain key
    // with no modifiers.
    static void key(const std::string& input, const std::string& text) {
        ui::Application::shared().sendKeyPress(input, ui::KeyModifiers::None, text);
    }
    void type(const std::string& text) {
        for (char c : text)
            key(std::string(1, c), std::string(1, c));
        m_clock.advance(1.0);
    }
    void pressReturn() {
        key(ui::KeyCommand::inputReturn, "\r");
        m_clock.advance(1.0);
    }
    void typeAndReturn(const std::string& text) {
        type(text);
        pressReturn();
    }

    [[nodiscard]] LogTableViewController& log() const { return *screen().logController(); }
    [[nodiscard]] const LogEntry& lastEntry() const { return *log().data().back(); }
    [[nodiscard]] bool editorShown() const {
        const ui::PopoverController* popover =
            screen().keyboardEntry().keyboardEntryPopoverController();
        // A missing popover counts as the editor not being shown.
        return popover && popover->isPopoverVisible();
    }
};
