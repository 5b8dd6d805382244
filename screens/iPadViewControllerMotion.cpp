// What moves on the tablet screen: the calculators sliding in and out, the swipes that
// change them, rotations and size changes with the background, and the organiser's
// scaling on large screens.
#include "iPadViewController.h"

#include "CalculatorOutlets.h"
#include "CompactScreenSwitch.h"
#include "TabletInterface.h"

#include <Application.h>
#include <ImageView.h>
#include <LogTableViewController.h>
#include <PopoverController.h>
#include <Screen.h>
#include <SettingKeys.h>
#include <SettingsManager.h>
#include <SwipeGestureRecognizer.h>
#include <Touch.h>
#include <TransitionCoordinator.h>
#include <View.h>

#include <cmath>
#include <numbers>

namespace {

// Whether the background has been given its start orientation in this process.
bool backgroundOriented = false;

// Any orientation that isLandscape rejects reads the portrait setting.
const SettingKey& modeKeyFor(ui::InterfaceOrientation orientation) {
    return ui::isLandscape(orientation) ? LandscapeModeKey : PortraitModeKey;
}

// A half turn is taken a hair short of π, so the background always turns the same way.
constexpr double almostHalfTurn = -3.1415612376632573;

// Snaps the rotation part to whole numbers and keeps the translation. After a turn of
// almostHalfTurn the entries lie a hair off -1 and 0, and rounding makes them exact.
QTransform roundedRotation(const QTransform& t) {
    return {std::round(t.m11()),
            std::round(t.m12()),
            std::round(t.m21()),
            std::round(t.m22()),
            t.dx(),
            t.dy()};
}

} // namespace

// Mode 0 is the standard keypad, 1 the scientific and any other value none. A null result also
// means the wanted keypad already shows, so callers slide nothing in.
ui::View* iPadViewController::calculatorForOrientation(ui::InterfaceOrientation orientation) {
    const CalculatorOutlets& o = outlets();
    const int mode = SettingsManager::getIntForSetting(modeKeyFor(orientation));
    ui::View* wanted = mode == 0 ? o.vStdCalculator : mode == 1 ? o.vSciCalculator : nullptr;
    return wanted == currentCalculator() ? nullptr : wanted;
}

void iPadViewController::animateToCorrectCalculatorWithDurationForOrientation(
    float duration, ui::InterfaceOrientation orientation) {
    animateToCorrectCalculatorWithDurationForOrientationWithUpwardDirection(duration, orientation,
                                                                            true);
}

void iPadViewController::animateToCorrectCalculatorWithDurationForOrientationWithUpwardDirection(
    float duration, ui::InterfaceOrientation orientation, bool upward) {
    CalculatorOutlets& o = outlets();
    ui::View* incoming = calculatorForOrientation(orientation);
    // With no incoming keypad, outgoing is the standard one and stays put, because the animation
    // block returns at once.
    ui::View* outgoing = incoming == o.vStdCalculator ? o.vSciCalculator : o.vStdCalculator;
    const QPointF rest = calculatorCenter();
    // Up: the new one rises from below while the old one leaves at the top.
    const double side = upward ? 1.0 : -1.0;
    if (incoming) {
        const double height = incoming->frame().height();
        // Screen y grows downward, so an upward slide starts the new keypad below. A rest y of 400
        // and a height of 600 start it at 1512.
        incoming->setCenter(rest + QPointF(0, side * (height + offscreenDistance)));
        incoming->setHidden(false);
        setCurrentCalculator(incoming);
    }
    // A zero or negative duration falls back to slideDuration.
    ui::View::animateWithDuration(
        duration > 0 ? duration : slideDuration,
        [incoming, outgoing, rest, side] {
            if (!incoming)
                return;
            incoming->setCenter(rest);
            if (outgoing)
                outgoing->setCenter(
                    rest - QPointF(0, side * (outgoing->frame().height() + offscreenDistance)));
        },
        [this, alive = std::weak_ptr<int>(m_lifeToken)](bool) {
            // The weak token expires with the controller, so a late completion touches nothing.
            // Keyboard listening resumes only after the slide.
            if (!alive.expired())
                listenForHardwareKeyboardInput();
        });
}

bool iPadViewController::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&,
                                                             ui::Touch& touch) {
    return touchInSwipeZone(touch, outlets().vStdCalculator) ||
           touchInSwipeZone(touch, outlets().vSciCalculator);
}

bool iPadViewController::touchInSwipeZone(const ui::Touch& touch, ui::View* calculator) const {
    if (!calculator)
        return false;
    // The zone keeps the keypad's width and stretches 100 above and 300 below it. A 700-tall
    // keypad takes touches from y -100 to 1000 in its own coordinates.
    const QRectF zone = calculator->bounds().adjusted(0, -swipeZoneAbove, 0, swipeZoneBelow);
    return zone.contains(touch.locationInView(calculator));
}

void iPadViewController::handleSwipeGesture(ui::GestureRecognizer& recognizer) {
    const auto* swipe = dynamic_cast<const ui::SwipeGestureRecognizer*>(&recognizer);
    // Any other recogniser, or an upward swipe, counts as not down. settingValueHasChangedForKey
    // reads this flag to slide the new keypad down instead of up.
    m_isSwipingDown = swipe && swipe->direction() == ui::SwipeDirection::Down;
    const SettingKey& key = modeKeyFor(interfaceOrientation());
    // The orientation's mode flips: 0 becomes 1 and any other value becomes 0. The slide comes
    // from the setting change, not from here.
    SettingsManager::setSettingWithInt(key, SettingsManager::getIntForSetting(key) != 0 ? 0 : 1);
}

// Shared by the rotation callback and the size transition, which passes the status bar's
// orientation.
void iPadViewController::handleWillRotateDuration(ui::InterfaceOrientation orientation,
                                                  double duration) {
    if (m_settingsPopover && m_settingsPopover->isPopoverVisible())
        m_settingsPopover->dismissPopoverAnimated(true);
    if (LogTableViewController* log = logController())
        log->willAnimateRotationToInterfaceOrientationDuration(orientation, duration);
    animateToCorrectCalculatorWithDurationForOrientation(float(duration), orientation);
}

void iPadViewController::willAnimateRotationToInterfaceOrientationDuration(
    ui::InterfaceOrientation orientation, double duration) {
    handleWillRotateDuration(orientation, duration);
    CalculatorViewController::willAnimateRotationToInterfaceOrientationDuration(orientation,
                                                                                duration);
    // With no animation the background turns at once, though it only turns on its first call in
    // the process.
    if (duration <= 0)
        rotateBackgroundToInterface(orientation);
}

void iPadViewController::viewWillTransitionToSizeWithTransitionCoordinator(
    const QSizeF& size, ui::TransitionCoordinator& coordinator) {
    CalculatorViewController::viewWillTransitionToSizeWithTransitionCoordinator(size, coordinator);
    coordinator.animateAlongsideTransition(
        [this](ui::TransitionCoordinator& transition) {
            handleWillRotateDuration(ui::Application::shared().statusBarOrientation(),
                                     transition.transitionDuration());
            ui::View* background = outlets().vBackground;
            if (!background)
                return;
            const QTransform target = transition.targetTransform();
            // A half-turn target turns the background by almostHalfTurn rather than by the
            // inverse, so the turn always goes the same way. Any other target is countered by its
            // inverse.
            if (target.m11() == -1 && target.m22() == -1)
                background->setTransform(
                    QTransform(background->transform()).rotateRadians(almostHalfTurn));
            else
                background->setTransform(background->transform() * target.inverted());
            // The background is refitted to its parent's bounds after each turn.
            if (ui::View* parent = background->superview())
                background->setFrame(parent->bounds());
        },
        [this](ui::TransitionCoordinator&) {
            // Once the transition ends, the drift the turns left in the transform is rounded off.
            if (ui::View* background = outlets().vBackground)
                background->setTransform(roundedRotation(background->transform()));
        });
    // Checked with the new size once the transition's animations are set up.
    checkIfNeedsCompactViewControllerForSize(size);
}

void iPadViewController::checkIfNeedsCompactViewControllerForSize(const QSizeF& size) {
    if (!CompactScreenSwitch::needsCompactScreen(size)) {
        m_compactScreen->hideCompactViewController();
        return;
    }
    // The log's own popover would stay over the compact screen.
    if (LogTableViewController* log = logController())
        log->dismissPopoverAnimated(false);
    m_compactScreen->showCompactViewController(calculator());
}

void iPadViewController::rotateBackgroundToInterface(ui::InterfaceOrientation orientation) {
    ui::View* background = outlets().vBackground;
    // Once set, later calls do nothing until forgetBackgroundOrientation clears the flag.
    if (backgroundOriented || !background)
        return;
    background->setTransform(ui::isLandscape(orientation)
                                 ? QTransform().rotateRadians(std::numbers::pi / 2)
                                 : QTransform());
    backgroundOriented = true;
    // The background covers the screen in its new turn at the next layout.
    view()->setNeedsLayout();
}

void iPadViewController::forgetBackgroundOrientation() {
    backgroundOriented = false;
}

void iPadViewController::scaleForHighResDevices() {
    TabletInterface* layout = tabletInterface();
    if (!layout)
        return;
    const QRectF screen = ui::Screen::main().bounds();
    // The side is the screen's height in portrait and its width otherwise. Divided by 1024 and
    // kept at 1 or more, a height of 1366 gives about 1.334 and 768 gives 1.
    const double side = ui::isPortrait(interfaceOrientation()) ? screen.height() : screen.width();
    const float s = float(side) / float(referenceSide);
    layout->setHighResScale(s > 1 ? s : 1.0F);
    // The organiser is placed again with the new scale.
    layout->placeOrganizer(outlets(), view()->bounds().size());
}
