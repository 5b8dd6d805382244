#pragma once

#include <QString>

// The name of a value in the settings store. The fixed keys are shared constants that
// observers tell apart by identity (`&key == &LeatherColorKey`), so keys can be neither
// copied nor compared by text. A key built at run time (a file path, a per-version key)
// carries its own text.
class SettingKey {
public:
    // A fixed key; the text must live for the whole process (a string literal).
    constexpr explicit SettingKey(const char* fixedText) : m_fixedText(fixedText) {}
    explicit SettingKey(QString text);

    SettingKey(const SettingKey&) = delete;
    SettingKey& operator=(const SettingKey&) = delete;
    bool operator==(const SettingKey&) const = delete;

    // The text the value is stored under.
    [[nodiscard]] QString text() const;

private:
    const char* m_fixedText = nullptr;
    QString m_builtText;
};
