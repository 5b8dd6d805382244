/*
 * Defines the shared fixed keys and the two per-version keys. Each key's text is the name its
 * value is stored under, so changing a text makes values stored under the old text unreachable.
 * Observers and the catalogue tell keys apart by the address of these objects.
 */
#include "SettingKeys.h"

#include "BundleVersion.h"

// constinit needs the constexpr literal constructor, so these keys are built at compile time and
// can be used safely from other static initialisers.
constinit const SettingKey AddSeparatorKey("AddSeparatorKey");
constinit const SettingKey KeyboardClicksKey("KeyboardClicksKey");
constinit const SettingKey ShowLeatherStitchingKey("ShowLeatherStitchingKey");
constinit const SettingKey LandscapeModeKey("LandscapeModeKey");
constinit const SettingKey PortraitModeKey("PortraitModeKey");
constinit const SettingKey LeatherColorKey("LeatherColorKey");
constinit const SettingKey BackgroundTextureKey("BackgroundTextureKey");
constinit const SettingKey CustomLeatherColorKey("CustomLeatherColorKey");
constinit const SettingKey CustomPocketColorKey("CustomPocketColorKey");
constinit const SettingKey CustomStitchingColorKey("CustomStitchingColorKey");
constinit const SettingKey CustomRibbonColorKey("CustomRibbonColorKey");
constinit const SettingKey NotesTabLocationKey("NotesTabLocationKey");
constinit const SettingKey LogTabLocationKey("LogTabLocationKey");
// These texts contain spaces, unlike their identifiers; they are the stored names and must stay as
// written.
constinit const SettingKey SettingsAccessedKey("Settings Accessed");
constinit const SettingKey StitchingOpacityKey("Stitching Opacity");
constinit const SettingKey NeverShowUpgradeKey("Never Show Upgrade");
constinit const SettingKey CancelPressCountKey("CancelPressCountKey");
constinit const SettingKey LaunchCountKey("LaunchCountKey");
constinit const SettingKey AllowPortraitKey("AllowPortraitKey");
constinit const SettingKey CurrentBackgroundTextureKey("CurrentBackgroundTextureKey");
constinit const SettingKey CurrentLeatherColorKey("CurrentLeatherColorKey");

// These keys are absent from SettingsDefaults, so a read before the first write returns whatever
// the store gives for a missing value.
constinit const SettingKey StoredCalculatorStateValueKey("StoredCalculatorStateValueKey");
constinit const SettingKey StoredMemoryValueKey("StoredMemoryValueKey");
constinit const SettingKey NotesInFrontKey("NotesInFrontKey");

// Button keys are never stored. Their text is still localised by the catalogue to become the row's
// display name.
constinit const SettingKey ShowHelpKey("Show Help");
constinit const SettingKey RemoveAdsKey("Remove Ads");
constinit const SettingKey TellAFriendKey("Tell a Friend");
constinit const SettingKey LatestAppsKey("Latest Apps");
constinit const SettingKey RateThisAppKey("Rate This App!");
constinit const SettingKey CustomizeWidgetKey("Customize Widget");

// The text depends on bundleVersion() at run time, so it cannot be constinit. The function-local
// static is built on first call, and every later call returns the same object, which keeps
// comparison by address working. For example, a version of 2.1 gives the text
// TutorialHasBeenShownForVersion2.1.
const SettingKey& tutorialHasBeenShownForVersionKey() {
    static const SettingKey key(
        QStringLiteral("TutorialHasBeenShownForVersion%1").arg(bundleVersion()));
    return key;
}

const SettingKey& launchCountForVersionKey() {
    static const SettingKey key(QStringLiteral("LaunchCountForVersion%1").arg(bundleVersion()));
    return key;
}
