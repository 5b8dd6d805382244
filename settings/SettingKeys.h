#pragma once

#include "SettingKey.h"

// Every key of the settings store, shared by the whole app. Compare them by address.

// Settings with a registered default.
extern const SettingKey AddSeparatorKey;
extern const SettingKey KeyboardClicksKey;
extern const SettingKey ShowLeatherStitchingKey;
extern const SettingKey LandscapeModeKey;
extern const SettingKey PortraitModeKey;
extern const SettingKey LeatherColorKey;
extern const SettingKey BackgroundTextureKey;
extern const SettingKey CustomLeatherColorKey;
extern const SettingKey CustomPocketColorKey;
extern const SettingKey CustomStitchingColorKey;
extern const SettingKey CustomRibbonColorKey;
extern const SettingKey NotesTabLocationKey;
extern const SettingKey LogTabLocationKey;
extern const SettingKey SettingsAccessedKey; // "Settings Accessed"
extern const SettingKey StitchingOpacityKey; // "Stitching Opacity"
extern const SettingKey NeverShowUpgradeKey; // "Never Show Upgrade"
extern const SettingKey CancelPressCountKey;
extern const SettingKey LaunchCountKey;
extern const SettingKey AllowPortraitKey;
extern const SettingKey CurrentBackgroundTextureKey;
extern const SettingKey CurrentLeatherColorKey;

// The two keys that count per app version: their text ends with the bundle version.
[[nodiscard]] const SettingKey& tutorialHasBeenShownForVersionKey();
[[nodiscard]] const SettingKey& launchCountForVersionKey();

// Stored without a registered default.
extern const SettingKey StoredCalculatorStateValueKey;
extern const SettingKey StoredMemoryValueKey;
// Whether the notes, rather than the log, were opened last (and lie in front when both are open).
extern const SettingKey NotesInFrontKey;

// Settings rows that act as buttons; never stored.
extern const SettingKey ShowHelpKey;        // "Show Help"
extern const SettingKey RemoveAdsKey;       // "Remove Ads"
extern const SettingKey TellAFriendKey;     // "Tell a Friend"
extern const SettingKey LatestAppsKey;      // "Latest Apps"
extern const SettingKey RateThisAppKey;     // "Rate This App!"
extern const SettingKey CustomizeWidgetKey; // "Customize Widget"
