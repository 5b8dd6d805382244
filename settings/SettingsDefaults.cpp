/*
 * Holds the table of settings that have a registered default, with each one's kind and whether
 * migration copies it. The same table feeds both the store's registration map and the carry-over.
 */
#include "SettingsDefaults.h"

#include "HslColor.h"
#include "SettingKeys.h"

namespace {

using Entry = SettingsDefaults::Entry;
using Kind = SettingsDefaults::Kind;
using Migration = SettingsDefaults::Migration;

// Entries are CarriedOver unless told otherwise. Only the per-version launch count passes
// StartsAgain.
Entry intEntry(const SettingKey& key, int value, Migration migration = Migration::CarriedOver) {
    return Entry{&key, Kind::Int, QVariant(value), migration};
}

Entry boolEntry(const SettingKey& key, bool value) {
    return Entry{&key, Kind::Bool, QVariant(value), Migration::CarriedOver};
}

// The colour is kept as its serialised record, which is the form the store and hasColorValue()
// expect.
Entry colorEntry(const SettingKey& key, HslColor color) {
    return Entry{&key, Kind::Color, QVariant(color.toData()), Migration::CarriedOver};
}

} // namespace

const std::vector<SettingsDefaults::Entry>& SettingsDefaults::entries() {
    static const std::vector<Entry> table = buildEntries();
    return table;
}

// Keyed by the key's text. If two entries shared a text, the later one would overwrite the
// earlier.
QVariantMap SettingsDefaults::registrationMap() {
    QVariantMap map;
    for (const Entry& entry : entries()) {
        map.insert(entry.key->text(), entry.value);
    }
    return map;
}

std::vector<SettingsDefaults::Entry> SettingsDefaults::buildEntries() {
    // Hues are given as fractions of a turn; for example, 19/360 is about 0.053. The -1 defaults
    // of the Current keys read as "no value name". The per-version keys are fetched through their
    // functions, so their registered names include the bundle version.
    return {
        boolEntry(AddSeparatorKey, true),
        boolEntry(KeyboardClicksKey, true),
        boolEntry(ShowLeatherStitchingKey, true),
        intEntry(LandscapeModeKey, 1),
        intEntry(PortraitModeKey, 0),
        intEntry(LeatherColorKey, 0),
        intEntry(BackgroundTextureKey, 0),
        colorEntry(CustomLeatherColorKey, {19.0F / 360.0F, 0.41F, 0.275F}),
        colorEntry(CustomPocketColorKey, {19.0F / 360.0F, 0.32F, 0.34F}),
        colorEntry(CustomStitchingColorKey, {24.0F / 360.0F, 0.22F, 0.535F}),
        colorEntry(CustomRibbonColorKey, {0.25F, 0.25F, 0.5F}),
        boolEntry(NotesTabLocationKey, false),
        boolEntry(LogTabLocationKey, false),
        boolEntry(SettingsAccessedKey, false),
        Entry{&StitchingOpacityKey, Kind::Float, QVariant(0.6766F), Migration::CarriedOver},
        boolEntry(NeverShowUpgradeKey, false),
        intEntry(CancelPressCountKey, 0),
        intEntry(LaunchCountKey, 0),
        intEntry(AllowPortraitKey, 0),
        intEntry(CurrentBackgroundTextureKey, -1),
        intEntry(CurrentLeatherColorKey, -1),
        intEntry(tutorialHasBeenShownForVersionKey(), 0),
        intEntry(launchCountForVersionKey(), 0, Migration::StartsAgain),
    };
}
