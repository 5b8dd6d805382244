/*
 * Runs the settings hint on two timers. A repeating one fires every repeatInterval seconds and
 * shows the view; each showing starts a one-shot that hides it shownDuration seconds later. Both
 * callbacks hold a weak pointer to m_lifeToken, which dies with the object, and check it before
 * using this.
 */
#include "SettingsHint.h"

#include <SettingKeys.h>
#include <SettingsManager.h>
#include <Timer.h>
#include <View.h>

namespace {

bool settingsAccessed() {
    return SettingsManager::getBoolForSetting(SettingsAccessedKey);
}

} // namespace

SettingsHint::~SettingsHint() {
    if (m_touchMeTimer)
        m_touchMeTimer->invalidate();
}

void SettingsHint::startTouchMeTimer() {
    // Once the settings have been opened, starting stops any running timer and hides the view
    // instead.
    if (settingsAccessed()) {
        destroyTouchMeTimer();
        return;
    }
    // A restart replaces the running timer, so two repeating timers never run at once.
    if (m_touchMeTimer)
        m_touchMeTimer->invalidate();
    m_touchMeTimer = Timer::scheduledTimerWithTimeInterval(
        repeatInterval, TimerRepeat::Repeating,
        [alive = std::weak_ptr<int>(m_lifeToken), this](Timer&) {
            if (!alive.expired())
                showTouchMe();
        });
}

void SettingsHint::showTouchMe() {
    // Checked on every tick, so opening the settings stops the showings even while the repeating
    // timer still runs.
    if (settingsAccessed() || !m_view)
        return;
    m_view->setHidden(false);
    (void)Timer::scheduledTimerWithTimeInterval(
        shownDuration, TimerRepeat::Once, [alive = std::weak_ptr<int>(m_lifeToken), this](Timer&) {
            if (!alive.expired())
                hideTouchMe();
        });
}

void SettingsHint::hideTouchMe() {
    if (m_view)
        m_view->setHidden(true);
}

void SettingsHint::destroyTouchMeTimer() {
    if (m_touchMeTimer) {
        m_touchMeTimer->invalidate();
        m_touchMeTimer.reset();
    }
    hideTouchMe();
}

bool SettingsHint::isRunning() const {
    return m_touchMeTimer && m_touchMeTimer->isValid();
}
