/*
 * Provides the Ctrl+, key command that toggles the settings popover. Each opening builds a new
 * popover and settings controller, anchored near the top right corner of the screen's view.
 */
#include "SettingsPopoverShortcut.h"

#include <PopoverSettingsViewController.h>
#include <View.h>
#include <ViewController.h>

SettingsPopoverShortcut::SettingsPopoverShortcut(ui::ViewController& screen) : m_screen(screen) {}

SettingsPopoverShortcut::~SettingsPopoverShortcut() = default;

ui::KeyCommand SettingsPopoverShortcut::keyCommand() {
    return ui::KeyCommand{",", ui::KeyModifiers::Control, [this] { toggle(); }};
}

void SettingsPopoverShortcut::toggle() {
    if (m_popover && m_popover->isPopoverVisible())
        m_popover->dismissPopoverAnimated(true);
    else
        open();
}

void SettingsPopoverShortcut::open() {
    ui::View* anchor = m_screen.viewIfLoaded();
    // Nothing opens while the screen's view is unloaded or not in a window.
    if (!anchor || !anchor->window())
        return;
    // The old popover goes before the settings controller it shows is replaced.
    m_popover.reset();
    m_settings = std::make_unique<PopoverSettingsViewController>();
    m_popover = std::make_unique<ui::PopoverController>(m_settings.get());
    m_popover->setPopoverContentSize(contentSize, false);
    // A 40 × 40 rectangle, 20 to 60 points in from the right edge and 10 down from the top, that
    // the popover's arrow points up at.
    const QRectF corner(anchor->bounds().right() - 60, anchor->bounds().top() + 10, 40, 40);
    m_popover->presentPopoverFromRectInView(corner, anchor, ui::PopoverArrowDirection::Up, true);
}
