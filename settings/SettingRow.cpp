/*
 * Binds a table row to one key and reads its int, colour and value name from SettingsManager each
 * time they are asked for. Values are never cached.
 */
#include "SettingRow.h"

#include "SettingsManager.h"

SettingRow::SettingRow(const SettingKey& key, QString name)
    : m_displayName(std::move(name)), m_setting(&key) {}

// The display name comes from the catalogue. A key outside Settings::settingsList() gets an empty
// name.
SettingRow::SettingRow(const SettingKey& key)
    : SettingRow(key, SettingsManager::getSettingString(key).value_or(QString())) {}

std::int32_t SettingRow::currentIntValue() const {
    return SettingsManager::getIntForSetting(*m_setting);
}

// Inspects the raw variant, so only a byte array of exactly HslColor::RecordSize bytes counts as a
// colour.
bool SettingRow::hasColorValue() const {
    const QVariant value = SettingsManager::getSetting(*m_setting);
    return value.typeId() == QMetaType::QByteArray &&
           value.toByteArray().size() == HslColor::RecordSize;
}

HslColor SettingRow::currentHslColorValue() const {
    return SettingsManager::getHslColorForSetting(*m_setting);
}

RgbColor SettingRow::currentRgbColorValue() const {
    return currentHslColorValue().toRgbColor();
}

QString SettingRow::currentStringValue() const {
    // A negative int means the setting has no value name. For example, CurrentLeatherColorKey's
    // default of -1 yields empty text.
    if (!hasStringValue())
        return QString();
    return SettingsManager::getStringForKeyAndValue(*m_setting, currentIntValue());
}

QColor SettingRow::colorOf(const RgbColor& color) {
    return QColor::fromRgbF(color.red / 255.0F, color.green / 255.0F, color.blue / 255.0F, 1.0F);
}
