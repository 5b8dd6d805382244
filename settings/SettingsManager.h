#pragma once

#include "HslColor.h"
#include "RgbColor.h"
#include "SettingKey.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class SettingObserver;
class UserDefaults;

// The one way into the settings store: typed reads and writes over the user defaults, the
// registered defaults, the single observer told of every write, and the display names of
// the catalogue. Never instantiated; main thread only.
class SettingsManager {
public:
    static constexpr const char* AppGroupSuiteName = "group.com.ostrell.Calculator";

    SettingsManager() = delete;

    // The shared app-group suite from system 8.0 on, the app's standard store below.
    [[nodiscard]] static UserDefaults& userDefaults();
    // Registers every default, after carrying an older installation's values over once.
    // Called once per launch before any setting is read.
    static void setDefaults();

    // The stored (or registered) value as it is; invalid when there is none.
    [[nodiscard]] static QVariant getSetting(const SettingKey& key);
    // Numbers and decimal text alike, cut to 32 bits.
    [[nodiscard]] static std::int32_t getIntForSetting(const SettingKey& key);
    [[nodiscard]] static bool getBoolForSetting(const SettingKey& key);
    [[nodiscard]] static float getFloatForSetting(const SettingKey& key);
    // None when the value is not data.
    [[nodiscard]] static std::optional<QByteArray> getDataForSetting(const SettingKey& key);
    // (-1, -1, -1) overwritten by the first 12 bytes stored under the key.
    [[nodiscard]] static HslColor getHslColorForSetting(const SettingKey& key);
    // Black when no colour is stored.
    [[nodiscard]] static RgbColor getRgbColorForSetting(const SettingKey& key);

    // Every setter stores the value and tells the observer (also when the value is
    // unchanged). The store's file is written on the next turn of the main run loop, on a
    // thread of its own, once for all the changes made until then.
    static void setSettingWithInt(const SettingKey& key, std::int32_t value);
    static void setSettingWithBool(const SettingKey& key, bool value);
    static void setSettingWithFloat(const SettingKey& key, float value);
    static void setSettingWithData(const SettingKey& key, const QByteArray& value);
    static void setSettingWithString(const SettingKey& key, const QString& value);

    // The one observer; replaces any earlier one. Not owned: it must outlive its
    // registration (pass nullptr to unregister).
    static void setSettingObserver(SettingObserver* observer);
    static void notifyObserverOfChangeForKey(const SettingKey& key);
    // Forwards a press of a button row; nullptr for a disabled paid-edition row.
    static void buttonPressedWithValue(const SettingKey* key);

    // The key's display name; none for a key outside the catalogue's list.
    [[nodiscard]] static std::optional<QString> getSettingString(const SettingKey& key);
    // The name of the key's current value.
    [[nodiscard]] static QString getStringForKeysCurrentValue(const SettingKey& key);
    // The name of that value of the key; empty when it has none.
    [[nodiscard]] static QString getStringForKeyAndValue(const SettingKey& key, std::int32_t value);

private:
    static void finishWrite(const SettingKey& key);
    static SettingObserver*& observer();
};
