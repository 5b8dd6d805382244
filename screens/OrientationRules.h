#pragma once

#include "Orientation.h"

#include <QString>

#include <memory>
#include <vector>

class Timer;

// Which orientations the calculator screen allows and when portrait joins them: the
// first launch is landscape only until the screen has been shown for a while; from
// then on, also in later launches, every orientation is allowed. It also names the
// screen for analytics by the orientation it is shown in.
class OrientationRules {
public:
    OrientationRules() = default;
    // Portrait permissions still pending are dropped with the screen.
    ~OrientationRules();
    OrientationRules(const OrientationRules&) = delete;
    OrientationRules& operator=(const OrientationRules&) = delete;

    [[nodiscard]] static ui::InterfaceOrientationMask supportedInterfaceOrientations();
    static void allowPortraitMode();
    // Each appearance allows portrait `portraitDelay` seconds later.
    void allowPortraitModeAfterDelay();

    // A size transition turns the interface to the device's orientation: the two
    // landscape values are exchanged, every other value (face up or down too) is kept.
    [[nodiscard]] static ui::InterfaceOrientation
    orientationForSizeTransition(ui::DeviceOrientation device);

    [[nodiscard]] static QString screenName(ui::InterfaceOrientation orientation);
    // One screen view of the screen shown in `orientation`.
    static void trackScreenView(ui::InterfaceOrientation orientation);

    static constexpr double portraitDelay = 2.0;

private:
    std::vector<std::shared_ptr<Timer>> m_portraitTimers;
};
