/*
 * Builds run-time keys from text and reads a key's text, preferring the fixed literal when one is
 * set.
 */
#include "SettingKey.h"

#include <utility>

SettingKey::SettingKey(QString text) : m_builtText(std::move(text)) {}

QString SettingKey::text() const {
    return m_fixedText != nullptr ? QString::fromUtf8(m_fixedText) : m_builtText;
}
