#pragma once

#include "SettingsDefaults.h"

class UserDefaults;

// Moves an installation's settings from the app's standard store into the app-group suite
// on its first launch on a system that uses the suite. Runs at most once: afterwards the
// suite holds a launch count of 1 or more.
class SettingsMigration {
public:
    SettingsMigration() = delete;

    // Call before the defaults are registered, so the suite's own launch count is seen.
    static void runIfNeeded();

private:
    [[nodiscard]] static bool isNeeded(const UserDefaults& suite, const UserDefaults& standard);
    static void carryOver(const SettingsDefaults::Entry& entry, const UserDefaults& standard,
                          UserDefaults& suite);
};
