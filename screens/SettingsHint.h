#pragma once

#include <memory>

class Timer;

namespace ui {
class View;
}

// The hint that invites the user to open the settings: shown every 30 s for 20 s until
// the settings have been opened once, which the settings store remembers for good.
class SettingsHint {
public:
    SettingsHint() = default;
    ~SettingsHint();
    SettingsHint(const SettingsHint&) = delete;
    SettingsHint& operator=(const SettingsHint&) = delete;

    // The hint's view; not owned, none until the interface is loaded.
    void setView(ui::View* view) { m_view = view; }

    void startTouchMeTimer();
    void showTouchMe();
    void hideTouchMe();
    void destroyTouchMeTimer();
    [[nodiscard]] bool isRunning() const;

    static constexpr double repeatInterval = 30;
    static constexpr double shownDuration = 20;

private:
    ui::View* m_view = nullptr;
    std::shared_ptr<Timer> m_touchMeTimer;
    // The one-shot hides run after the hint may be gone; they then do nothing.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};
