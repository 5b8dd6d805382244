/*
 * Converts between the engine's saved bytes and the settings store's data values. store and
 * restoreState use the whole-state key. restoreLegacyMemory reads the older memory key, loads it
 * into the engine's memory and deletes it, so it is taken over at most once. Both restore methods
 * report only whether a value was stored, not whether the engine could read it.
 */
#include "CalculatorStateStore.h"

#include "Calculator.h"
#include "EqDigit.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "StoredStateRescue.h"
#include "UserDefaults.h"

#include <QByteArray>

void CalculatorStateStore::store() {
    const std::vector<char> bytes = m_calculator.Save();
    SettingsManager::setSettingWithData(
        StoredCalculatorStateValueKey,
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool CalculatorStateStore::restoreLegacyMemory() {
    const std::optional<QByteArray> memory =
        SettingsManager::getDataForSetting(StoredMemoryValueKey);
    if (!memory)
        return false;
    m_calculator.SetMemory(
        EqDigit::Load(memory->constData(), static_cast<std::size_t>(memory->size())));
    // Removing the key and synchronising at once keeps the old memory from being applied again on
    // a later call.
    SettingsManager::userDefaults().removeObjectForKey(StoredMemoryValueKey.text());
    SettingsManager::userDefaults().synchronize();
    return true;
}

bool CalculatorStateStore::restoreState() {
    const std::optional<QByteArray> state =
        SettingsManager::getDataForSetting(StoredCalculatorStateValueKey);
    if (!state)
        return false;
    // A state the engine cannot read is kept aside and reported, never overwritten silently.
    if (!m_calculator.Load(std::vector<char>(state->begin(), state->end())))
        StoredStateRescue::keepUnreadable(StoredCalculatorStateValueKey, *state);
    // Returns true even when the engine refused the bytes, because a value was stored.
    return true;
}
