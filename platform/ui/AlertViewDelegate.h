#pragma once

namespace ui {

class AlertView;

// Hears which button closed an alert; every operation is optional.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;

    virtual void alertViewClickedButtonAtIndex(AlertView& /*alert*/, int /*index*/) {}
    virtual void alertViewWillDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
    // Last: the alert is off the screen; the delegate may destroy it here.
    virtual void alertViewDidDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
};

} // namespace ui
