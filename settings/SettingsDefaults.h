#pragma once

#include "SettingKey.h"

#include <QVariant>

#include <vector>

// The settings that have a registered default, with their kinds and defaults.
class SettingsDefaults {
public:
    enum class Kind { Int, Bool, Float, Color };
    enum class Migration { CarriedOver, StartsAgain };

    struct Entry {
        const SettingKey* key;
        Kind kind;
        QVariant value; // a number, or a colour record
        Migration migration;
    };

    SettingsDefaults() = delete;

    [[nodiscard]] static const std::vector<Entry>& entries();
    // Every default as the store registers it: ints and BOOLs as numbers, floats as 32-bit
    // numbers, colours as 12-byte records.
    [[nodiscard]] static QVariantMap registrationMap();

private:
    static std::vector<Entry> buildEntries();
};
