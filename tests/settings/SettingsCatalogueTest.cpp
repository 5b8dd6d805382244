/*
 * Pins the settings catalogue. It checks the order of keys from Settings::settingsList, the
 * display names and per-value names keyed by SettingKey address, and Localization's fallback for
 * unknown texts. It also checks the text each key is stored under, including the per-version keys.
 */
#include <Localization.h>
#include <SettingKeys.h>
#include <Settings.h>

#include <gtest/gtest.h>

namespace {

// The rows of the settings screen, top to bottom, by the texts they are stored under.
TEST(SettingsCatalogueTest, ListsTheNamedKeysInDisplayOrder) {
    // The switch and choice rows store under identifier-like texts, while the button rows store
    // under their display text.
    const QStringList expected{
        "AddSeparatorKey",
        "KeyboardClicksKey",
        "LandscapeModeKey",
        "PortraitModeKey",
        "ShowLeatherStitchingKey",
        "LeatherColorKey",
        "CustomLeatherColorKey",
        "CustomPocketColorKey",
        "CustomStitchingColorKey",
        "CustomRibbonColorKey",
        "BackgroundTextureKey",
        "Show Help",
        "Remove Ads",
        "Tell a Friend",
        "Latest Apps",
        "Rate This App!",
        "Customize Widget",
    };
    QStringList listed;
    for (const SettingKey* key : Settings::settingsList())
        listed << key->text();
    EXPECT_EQ(listed, expected);
}

TEST(SettingsCatalogueTest, DisplayNamesAreTheTableEntriesOfTheKeyTexts) {
    const Settings::NameMap& names = Settings::settingsStrings();
    // There is one display name per listed key. LaunchCountKey is not listed, so it has none.
    EXPECT_EQ(names.size(), Settings::settingsList().size());
    EXPECT_EQ(names.at(&AddSeparatorKey), QStringLiteral("Thousands Separator"));
    EXPECT_EQ(names.at(&RateThisAppKey), QStringLiteral("Rate This App!"));
    EXPECT_EQ(names.count(&LaunchCountKey), 0U);
}

TEST(SettingsCatalogueTest, ValueNamesAreIndexedByValue) {
    const Settings::ValueNameMap& values = Settings::valueStrings();
    // Only four keys have value names: the two modes, leather and texture.
    EXPECT_EQ(values.size(), 4U);
    EXPECT_EQ(values.at(&LandscapeModeKey), (QStringList{"Standard", "Scientific"}));
    // Portrait and landscape modes share one list of value names.
    EXPECT_EQ(values.at(&PortraitModeKey), values.at(&LandscapeModeKey));
    // There are twelve leather names, and index 11, "Custom", is the value the popover writes for
    // the custom row.
    EXPECT_EQ(values.at(&LeatherColorKey).size(), 12);
    EXPECT_EQ(values.at(&LeatherColorKey).at(6), QStringLiteral("Mocha"));
    EXPECT_EQ(values.at(&LeatherColorKey).at(11), QStringLiteral("Custom"));
    EXPECT_EQ(values.at(&BackgroundTextureKey).size(), 6);
    EXPECT_EQ(values.at(&BackgroundTextureKey).at(5), QStringLiteral("Cracked Stone"));
}

TEST(SettingsCatalogueTest, MissingLocalisationGivesTheLookupText) {
    // An unknown text comes back unchanged. A known key text maps to its display wording.
    EXPECT_EQ(Localization::localizedString(QStringLiteral("No Such Text")),
              QStringLiteral("No Such Text"));
    EXPECT_EQ(Localization::localizedString(QStringLiteral("LeatherColorKey")),
              QStringLiteral("Leather Color"));
}

TEST(SettingKeyTest, KeysAreStoredUnderTheirText) {
    EXPECT_EQ(AddSeparatorKey.text(), QStringLiteral("AddSeparatorKey"));
    EXPECT_EQ(StitchingOpacityKey.text(), QStringLiteral("Stitching Opacity"));
    EXPECT_EQ(RateThisAppKey.text(), QStringLiteral("Rate This App!"));
    // The per-version keys append CALC_TEST_BUNDLE_VERSION by literal concatenation, so that macro
    // must expand to a string literal.
    EXPECT_EQ(launchCountForVersionKey().text(),
              QStringLiteral("LaunchCountForVersion" CALC_TEST_BUNDLE_VERSION));
    EXPECT_EQ(tutorialHasBeenShownForVersionKey().text(),
              QStringLiteral("TutorialHasBeenShownForVersion" CALC_TEST_BUNDLE_VERSION));
    // Each call returns the same object, so its address can serve as a map key like the other
    // keys.
    EXPECT_EQ(&launchCountForVersionKey(), &launchCountForVersionKey());
}

} // namespace
