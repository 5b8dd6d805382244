#pragma once

namespace ui {

class ActionSheet;

// Hears an action sheet's choice; every operation is optional. The index is −1
// when the sheet closed without a choice (a touch outside it, with no cancel button).
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;

    virtual void actionSheetClickedButtonAtIndex(ActionSheet& /*sheet*/, int /*index*/) {}
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet& /*sheet*/, int /*index*/) {}
    // Last: the sheet is off the screen; the delegate may destroy it here.
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet& /*sheet*/, int /*index*/) {}
    // The sheet is being closed by the system rather than by the user.
    virtual void actionSheetCancel(ActionSheet& /*sheet*/) {}
};

} // namespace ui
