#pragma once

class SettingKey;

// Told of every write to the settings store and of every settings row that acts as a button.
class SettingObserver {
public:
    virtual ~SettingObserver() = default;

    // The value under the key has been written and can already be read.
    virtual void settingValueHasChangedForKey(const SettingKey& key) = 0;
    // A button row was pressed: its key, or nullptr for a row of the paid edition.
    virtual void buttonPressedWithValue(const SettingKey* key) = 0;

protected:
    SettingObserver() = default;
    SettingObserver(const SettingObserver&) = default;
    SettingObserver& operator=(const SettingObserver&) = default;
};
