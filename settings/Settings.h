#pragma once

#include "SettingKey.h"

#include <QString>
#include <QStringList>

#include <unordered_map>
#include <vector>

// The catalogue of display names: one per setting and settings button, and the names of the
// values of the enumerated settings. Names are localised once per process.
class Settings {
public:
    using KeyList = std::vector<const SettingKey*>;
    using NameMap = std::unordered_map<const SettingKey*, QString>;
    using ValueNameMap = std::unordered_map<const SettingKey*, QStringList>;

    Settings() = delete;

    // The keys with a display name, in display order.
    [[nodiscard]] static const KeyList& settingsList();
    // Key → display name: the localisation of the key's own text.
    [[nodiscard]] static const NameMap& settingsStrings();
    // Key → value names, indexed by the value.
    [[nodiscard]] static const ValueNameMap& valueStrings();

private:
    static NameMap buildSettingsStrings();
    static ValueNameMap buildValueStrings();
};
