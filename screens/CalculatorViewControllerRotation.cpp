// Orientation and the side panels: which orientations the screen allows, what follows a
// rotation, and where the notes and log panels are placed and remembered.
#include "CalculatorViewController.h"

#include "Device.h"
#include "MainQueue.h"
#include "OrientationRules.h"
#include "OstrellAdManager.h"
#include "TransitionCoordinator.h"
#include "View.h"

ui::InterfaceOrientationMask CalculatorViewController::supportedInterfaceOrientations() const {
    return OrientationRules::supportedInterfaceOrientations();
}

void CalculatorViewController::allowPortraitMode() {
    OrientationRules::allowPortraitMode();
}

void CalculatorViewController::viewWillTransitionToSizeWithTransitionCoordinator(
    const QSizeF& size, ui::TransitionCoordinator& coordinator) {
    ui::ViewController::viewWillTransitionToSizeWithTransitionCoordinator(size, coordinator);
    // The orientation the screen turns to comes from the device. The orientation being left is
    // captured before the transition, so that the completion receives it.
    const ui::InterfaceOrientation next =
        OrientationRules::orientationForSizeTransition(ui::Device::current().orientation());
    const ui::InterfaceOrientation previous = interfaceOrientation();
    // The callbacks run later. An expired token means the controller is gone, and then `this` is
    // not touched.
    const std::weak_ptr<int> alive = m_lifeToken;
    coordinator.animateAlongsideTransition(
        [this, alive, next](ui::TransitionCoordinator& c) {
            if (!alive.expired())
                willAnimateRotationToInterfaceOrientationDuration(next, c.transitionDuration());
        },
        [this, alive, previous](ui::TransitionCoordinator&) {
            if (!alive.expired())
                didRotateFromInterfaceOrientation(previous);
        });
}

void CalculatorViewController::willAnimateRotationToInterfaceOrientationDuration(
    ui::InterfaceOrientation orientation, double duration) {
    ui::ViewController::willAnimateRotationToInterfaceOrientationDuration(orientation, duration);
    animateTabsToCorrectLocationsWithDurationForOrientation(static_cast<float>(duration),
                                                            orientation);
    if (m_adManager)
        m_adManager->willAnimateRotationToInterfaceOrientationDuration(orientation, duration);
}

void CalculatorViewController::didRotateFromInterfaceOrientation(
    ui::InterfaceOrientation fromOrientation) {
    ui::ViewController::didRotateFromInterfaceOrientation(fromOrientation);
    // After a rotation, the keypad is shown first, then the screen view is reported, the ad
    // manager is told, and the keyboard hooks run.
    showCurrentKeypad();
    trackScreenView();
    if (m_adManager)
        m_adManager->didRotateFromInterfaceOrientation(fromOrientation);
    callHook(m_keyboardHooks.moveKeyboardEntryPopoverIfVisible);
    callHook(m_keyboardHooks.listenForHardwareKeyboardInput);
}

// The keypad in use is shown and the other one hidden; with none in use both stay as
// they are.
void CalculatorViewController::showCurrentKeypad() {
    if (!m_currentCalculator)
        return;
    m_currentCalculator->setHidden(false);
    ui::View* other = nullptr;
    // Only the standard and scientific keypads are paired; a current keypad that is neither leaves
    // the others untouched.
    if (m_currentCalculator == m_outlets.vStdCalculator)
        other = m_outlets.vSciCalculator;
    else if (m_currentCalculator == m_outlets.vSciCalculator)
        other = m_outlets.vStdCalculator;
    if (other)
        other->setHidden(true);
}

void CalculatorViewController::trackScreenView() {
    OrientationRules::trackScreenView(interfaceOrientation());
}

void CalculatorViewController::viewMovedToMinX(ui::View* view) {
    m_sidePanels.panelMovedToMinX(view);
    relayOutAroundPanels();
    // Only the notes panel moving to min X schedules the keyboard focus.
    if (view && view == m_outlets.vNotes)
        listenForKeyboardSoon();
}

void CalculatorViewController::viewMovedToMaxX(ui::View* view) {
    m_sidePanels.panelMovedToMaxX(view);
    relayOutAroundPanels();
}

// The interface makes room beside the panels that are open.
void CalculatorViewController::relayOutAroundPanels() {
    m_sidePanels.stackOpenPanelAbove();
    // The open-panel stacking always happens, but a relayout is requested only once the view is
    // loaded.
    if (ui::View* root = viewIfLoaded())
        root->setNeedsLayout();
}

void CalculatorViewController::animateTabsToCorrectLocationsWithDurationForOrientation(
    float duration, ui::InterfaceOrientation orientation) {
    m_sidePanels.animateTabsToCorrectLocations(duration, orientation);
    relayOutAroundPanels();
}

// The closed notes give the keyboard focus back once the move's report has been handled.
void CalculatorViewController::listenForKeyboardSoon() {
    const std::weak_ptr<int> alive = m_lifeToken;
    // Deferred to the main queue so that it runs after the current move report returns.
    MainQueue::async([this, alive] {
        if (!alive.expired())
            callHook(m_keyboardHooks.listenForHardwareKeyboardInput);
    });
}

void CalculatorViewController::callHook(const std::function<void()>& hook) {
    // An unset hook is skipped.
    if (hook)
        hook();
}
