#pragma once

namespace ui {

class NavigationController;
class ViewController;

// Hears a navigation controller change its top screen; both operations optional.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;

    virtual void navigationControllerWillShowViewControllerAnimated(
        NavigationController& /*navigationController*/, ViewController& /*viewController*/,
        bool /*animated*/) {}
    virtual void navigationControllerDidShowViewControllerAnimated(
        NavigationController& /*navigationController*/, ViewController& /*viewController*/,
        bool /*animated*/) {}
};

} // namespace ui
