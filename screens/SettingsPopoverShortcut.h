#pragma once

#include <KeyCommand.h>
#include <PopoverController.h>

#include <QSizeF>

#include <memory>

class PopoverSettingsViewController;
namespace ui {
class ViewController;
}

// Opens the settings popover from the calculator window with Ctrl+, (and closes it with
// the same keys) until the tablet screen's settings button takes over. Each opening
// builds a fresh settings tree.
class SettingsPopoverShortcut {
public:
    // `screen` is not owned: the popover points at its top right corner.
    explicit SettingsPopoverShortcut(ui::ViewController& screen);
    ~SettingsPopoverShortcut();
    SettingsPopoverShortcut(const SettingsPopoverShortcut&) = delete;
    SettingsPopoverShortcut& operator=(const SettingsPopoverShortcut&) = delete;

    [[nodiscard]] ui::KeyCommand keyCommand();
    void toggle();
    // None before the first opening.
    [[nodiscard]] ui::PopoverController* popover() const { return m_popover.get(); }
    [[nodiscard]] PopoverSettingsViewController* settings() const { return m_settings.get(); }

    static constexpr QSizeF contentSize{420, 675};

private:
    void open();

    ui::ViewController& m_screen;
    // Declared before the popover, which refers to it and so goes first.
    std::unique_ptr<PopoverSettingsViewController> m_settings;
    std::unique_ptr<ui::PopoverController> m_popover;
};
