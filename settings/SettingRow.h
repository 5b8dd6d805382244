#pragma once

#include "HslColor.h"
#include "RgbColor.h"
#include "SettingsTableRow.h"

#include <QColor>
#include <QString>

#include <cstdint>

class SettingKey;

// A settings row bound to one setting key. It keeps no copy of the value: everything it
// shows is read from the store when its cell is made.
class SettingRow : public SettingsTableRow {
public:
    static constexpr double defaultRowHeight = 45.0;

    SettingRow(const SettingKey& key, QString name);
    // Named by the key's display name in the catalogue.
    explicit SettingRow(const SettingKey& key);

    [[nodiscard]] const QString& displayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }
    [[nodiscard]] const SettingKey& setting() const { return *m_setting; }
    [[nodiscard]] double rowHeight() const override { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }

    [[nodiscard]] std::int32_t currentIntValue() const;
    // True when the key holds (or has registered) a colour record of exactly 12 bytes.
    [[nodiscard]] bool hasColorValue() const;
    [[nodiscard]] bool hasStringValue() const { return currentIntValue() >= 0; }
    // Only meaningful when hasColorValue() holds.
    [[nodiscard]] HslColor currentHslColorValue() const;
    [[nodiscard]] RgbColor currentRgbColorValue() const;
    // The name of the current value; empty when there is none.
    [[nodiscard]] QString currentStringValue() const;

    // Colours of the rows that stand for the paid edition.
    [[nodiscard]] static QColor lightGrayColor() { return {220, 220, 224}; }
    [[nodiscard]] static QColor grayColor() { return {128, 128, 128}; }
    [[nodiscard]] static QColor darkGrayColor() { return {85, 85, 85}; }
    // Each byte divided by 255, opaque.
    [[nodiscard]] static QColor colorOf(const RgbColor& color);

private:
    QString m_displayName;
    const SettingKey* m_setting;
    double m_rowHeight = defaultRowHeight;
};
