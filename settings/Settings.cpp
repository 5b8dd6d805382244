/*
 * Builds the localised catalogue once per process. It holds the ordered list of keys that have
 * rows, each key's display name, and each enumerated key's value names, whose positions match the
 * stored ints. Every map is keyed by the key's address.
 */
#include "Settings.h"

#include "SettingKeys.h"

#include <Localization.h>

namespace {

// Keeps the input order, so each name's index matches the int value it names.
QStringList localizedNames(std::initializer_list<const char*> englishNames) {
    QStringList names;
    for (const char* name : englishNames) {
        names.append(Localization::localizedString(QString::fromUtf8(name)));
    }
    return names;
}

} // namespace

const Settings::KeyList& Settings::settingsList() {
    // The order here is the display order, and it includes the button keys. Keys left out, such as
    // NotesTabLocationKey, get no display name.
    static const KeyList keys{
        &AddSeparatorKey,       &KeyboardClicksKey,       &LandscapeModeKey,
        &PortraitModeKey,       &ShowLeatherStitchingKey, &LeatherColorKey,
        &CustomLeatherColorKey, &CustomPocketColorKey,    &CustomStitchingColorKey,
        &CustomRibbonColorKey,  &BackgroundTextureKey,    &ShowHelpKey,
        &RemoveAdsKey,          &TellAFriendKey,          &LatestAppsKey,
        &RateThisAppKey,        &CustomizeWidgetKey,
    };
    return keys;
}

const Settings::NameMap& Settings::settingsStrings() {
    // Built on first use; names are localised only then, so a later change of language is not
    // picked up.
    static const NameMap names = buildSettingsStrings();
    return names;
}

const Settings::ValueNameMap& Settings::valueStrings() {
    static const ValueNameMap names = buildValueStrings();
    return names;
}

Settings::NameMap Settings::buildSettingsStrings() {
    NameMap names;
    // Each display name is the localisation of the key's stored text, for example "Show Help".
    for (const SettingKey* key : settingsList()) {
        names.emplace(key, Localization::localizedString(key->text()));
    }
    return names;
}

Settings::ValueNameMap Settings::buildValueStrings() {
    // Both mode keys share one list, so stored 0 names Standard and 1 names Scientific.
    // LandscapeModeKey's default of 1 therefore shows Scientific. For LeatherColorKey, 11 names
    // Custom.
    const QStringList modes = localizedNames({"Standard", "Scientific"});
    return ValueNameMap{
        {&LandscapeModeKey, modes},
        {&PortraitModeKey, modes},
        {&LeatherColorKey,
         localizedNames({"Default Color", "Light Brown", "Red", "Pink", "Black", "White", "Mocha",
                         "Gray", "Dark Blue", "Light Blue", "Green", "Custom"})},
        {&BackgroundTextureKey, localizedNames({"Default Wood", "Reclaimed Elm", "Marble",
                                                "Concrete", "Stone", "Cracked Stone"})},
    };
}
