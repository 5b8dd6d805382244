/*
 * Is the one way into the settings store. Each call picks the app-group suite or the standard
 * store, and setDefaults runs the migration before registering the defaults. Every typed setter
 * writes, then tells the single observer. The catalogue lookups map keys and int values to their
 * localised names.
 */
#include "SettingsManager.h"

#include "SettingObserver.h"
#include "Settings.h"
#include "SettingsDefaults.h"
#include "SettingsMigration.h"
#include "SystemVersion.h"

#include <PropertyValue.h>
#include <UserDefaults.h>

UserDefaults& SettingsManager::userDefaults() {
    // The suite name matches the one SettingsMigration copies into, so migrated values are the
    // ones read here.
    if (SystemVersion::usesAppGroupSuite()) {
        return UserDefaults::suiteNamed(QString::fromLatin1(AppGroupSuiteName));
    }
    return UserDefaults::standardUserDefaults();
}

void SettingsManager::setDefaults() {
    // The migration must come before registration, as SettingsMigration requires.
    SettingsMigration::runIfNeeded();
    userDefaults().registerDefaults(SettingsDefaults::registrationMap());
}

QVariant SettingsManager::getSetting(const SettingKey& key) {
    return userDefaults().objectForKey(key.text());
}

std::int32_t SettingsManager::getIntForSetting(const SettingKey& key) {
    // The store's integer is cut to 32 bits here.
    return static_cast<std::int32_t>(userDefaults().integerForKey(key.text()));
}

// BOOLs and floats are stored as numbers; any other kind under their key reads as zero
// (text such as "YES" or "0.5" is no stored BOOL or float).
bool SettingsManager::getBoolForSetting(const SettingKey& key) {
    const QVariant value = getSetting(key);
    return PropertyValue::isNumber(value) && PropertyValue::toBool(value);
}

float SettingsManager::getFloatForSetting(const SettingKey& key) {
    const QVariant value = getSetting(key);
    return PropertyValue::isNumber(value) ? static_cast<float>(PropertyValue::toDouble(value))
                                          : 0.0F;
}

std::optional<QByteArray> SettingsManager::getDataForSetting(const SettingKey& key) {
    return userDefaults().dataForKey(key.text());
}

HslColor SettingsManager::getHslColorForSetting(const SettingKey& key) {
    // A missing data value is passed on as an empty array.
    return HslColor::fromData(getDataForSetting(key).value_or(QByteArray()));
}

RgbColor SettingsManager::getRgbColorForSetting(const SettingKey& key) {
    const HslColor color = getHslColorForSetting(key);
    // An invalid colour falls back to value-initialised RgbColor.
    return color.isValid() ? color.toRgbColor() : RgbColor{};
}

void SettingsManager::setSettingWithInt(const SettingKey& key, std::int32_t value) {
    // Ints are stored as decimal text (for example, 3 becomes "3"), not as numbers.
    // getIntForSetting reads them back.
    setSettingWithString(key, QString::number(value));
}

void SettingsManager::setSettingWithBool(const SettingKey& key, bool value) {
    userDefaults().setBoolForKey(value, key.text());
    finishWrite(key);
}

void SettingsManager::setSettingWithFloat(const SettingKey& key, float value) {
    userDefaults().setFloatForKey(value, key.text());
    finishWrite(key);
}

void SettingsManager::setSettingWithData(const SettingKey& key, const QByteArray& value) {
    (void)userDefaults().setObjectForKey(QVariant(value), key.text());
    finishWrite(key);
}

void SettingsManager::setSettingWithString(const SettingKey& key, const QString& value) {
    (void)userDefaults().setValueForKey(QVariant(value), key.text());
    finishWrite(key);
}

void SettingsManager::finishWrite(const SettingKey& key) {
    // The write comes before this call, so the observer can read the new value.
    notifyObserverOfChangeForKey(key);
    // The store writes its file once on the next turn of the run loop, so several
    // settings changed together cost one write of the file.
}

void SettingsManager::setSettingObserver(SettingObserver* observer) {
    // Assigns through the reference returned by observer(), so any earlier observer is replaced.
    SettingsManager::observer() = observer;
}

void SettingsManager::notifyObserverOfChangeForKey(const SettingKey& key) {
    // With no observer set, writes and button presses go unreported.
    if (SettingObserver* current = observer()) {
        current->settingValueHasChangedForKey(key);
    }
}

void SettingsManager::buttonPressedWithValue(const SettingKey* key) {
    if (SettingObserver* current = observer()) {
        current->buttonPressedWithValue(key);
    }
}

std::optional<QString> SettingsManager::getSettingString(const SettingKey& key) {
    const Settings::NameMap& names = Settings::settingsStrings();
    // Looks up by address, so a key built at run time with the same text as a catalogue key is not
    // found.
    const auto found = names.find(&key);
    if (found == names.end()) {
        return std::nullopt;
    }
    return found->second;
}

QString SettingsManager::getStringForKeysCurrentValue(const SettingKey& key) {
    return getStringForKeyAndValue(key, getIntForSetting(key));
}

QString SettingsManager::getStringForKeyAndValue(const SettingKey& key, std::int32_t value) {
    const Settings::ValueNameMap& names = Settings::valueStrings();
    const auto found = names.find(&key);
    // Out-of-range values name nothing. With LeatherColorKey's 12 names, both 12 and -1 give empty
    // text.
    if (found == names.end() || value < 0 || value >= found->second.size()) {
        return QString();
    }
    return found->second.at(value);
}

SettingObserver*& SettingsManager::observer() {
    // Starts null; a reference to this function-local pointer is handed out so that it can be set.
    static SettingObserver* current = nullptr;
    return current;
}
