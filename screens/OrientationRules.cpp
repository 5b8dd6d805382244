/*
 * Reads the allow-portrait setting that decides the orientation mask and schedules the delayed
 * write that turns it on. It maps device orientations to interface orientations for size
 * transitions and reports screen views named by orientation. Each delayed permission is a one-shot
 * timer kept in a list, so the destructor can invalidate those still pending.
 */
#include "OrientationRules.h"

#include "AnalyticsTracker.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "Timer.h"

#include <algorithm>

OrientationRules::~OrientationRules() {
    for (const std::shared_ptr<Timer>& timer : m_portraitTimers)
        timer->invalidate();
}

ui::InterfaceOrientationMask OrientationRules::supportedInterfaceOrientations() {
    // Any non-zero stored value allows every orientation; zero keeps the screen landscape only.
    return SettingsManager::getIntForSetting(AllowPortraitKey) != 0 ? ui::orientationMaskAll
                                                                    : ui::orientationMaskLandscape;
}

void OrientationRules::allowPortraitMode() {
    SettingsManager::setSettingWithInt(AllowPortraitKey, 1);
}

void OrientationRules::allowPortraitModeAfterDelay() {
    // Drops the timers that are no longer valid before adding one, so the list keeps only those
    // still pending.
    std::erase_if(m_portraitTimers, [](const std::shared_ptr<Timer>& t) { return !t->isValid(); });
    // The callback captures nothing of this object and only writes the setting, so several pending
    // timers just write the same value.
    m_portraitTimers.push_back(Timer::scheduledTimerWithTimeInterval(
        portraitDelay, TimerRepeat::Once, [](Timer&) { allowPortraitMode(); }));
}

ui::InterfaceOrientation
OrientationRules::orientationForSizeTransition(ui::DeviceOrientation device) {
    switch (device) {
    case ui::DeviceOrientation::LandscapeLeft:
        return ui::InterfaceOrientation::LandscapeRight;
    case ui::DeviceOrientation::LandscapeRight:
        return ui::InterfaceOrientation::LandscapeLeft;
    default:
        // Face up and face down have no interface value of their own; they pass as
        // they are and count as landscape where only portrait is told apart.
        return static_cast<ui::InterfaceOrientation>(device);
    }
}

QString OrientationRules::screenName(ui::InterfaceOrientation orientation) {
    // Only portrait orientations get the portrait name; landscape and every other value, face up
    // and down included, get the landscape one.
    return ui::isPortrait(orientation) ? QStringLiteral("CalculatorViewPortrait")
                                       : QStringLiteral("CalculatorViewLandscape");
}

void OrientationRules::trackScreenView(ui::InterfaceOrientation orientation) {
    AnalyticsTracker* tracker = AnalyticsTracker::defaultTracker();
    // Without a default tracker no screen view is sent.
    if (!tracker)
        return;
    tracker->set(QLatin1String(AnalyticsTracker::kScreenNameField), screenName(orientation));
    tracker->sendScreenView();
}
