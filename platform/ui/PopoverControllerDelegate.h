#pragma once

namespace ui {

class PopoverController;

// Asked before a touch outside closes a popover, and told when it has; both optional.
class PopoverControllerDelegate {
public:
    virtual ~PopoverControllerDelegate() = default;

    [[nodiscard]] virtual bool
    popoverControllerShouldDismissPopover(PopoverController& /*popover*/) {
        return true;
    }
    virtual void popoverControllerDidDismissPopover(PopoverController& /*popover*/) {}
};

} // namespace ui
