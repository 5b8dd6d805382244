/*
 * Tests how settings are carried from the standard store into the suite when a system of 8.0 or
 * later launches after an older one. SystemVersion::setText chooses the system, and relaunch ends
 * each run. It also checks that LeadingNumber::of reads the leading decimal number of a version
 * text.
 */
#include "SettingsStoreFixture.h"

#include <LeadingNumber.h>
#include <SettingKeys.h>

namespace {

class SettingsMigrationTest : public SettingsStoreFixture {
protected:
    // An installation that last ran on a system below 8.0, with its settings in the
    // standard store as that version wrote them.
    static void runOlderInstallation() {
        // 7.1 is below 8, so this run writes into the standard store.
        SystemVersion::setText(QStringLiteral("7.1"));
        SettingsManager::setDefaults();
        SettingsManager::setSettingWithInt(LaunchCountKey, 5);
        SettingsManager::setSettingWithInt(LeatherColorKey, 6);
        // Ends the run, so the next setDefaults counts as a new launch.
        relaunch();
    }

    static UserDefaults& standard() { return UserDefaults::standardUserDefaults(); }
};

TEST_F(SettingsMigrationTest, FirstLaunchWithTheSuiteCarriesTheValuesOverOnce) {
    runOlderInstallation();
    // On 9.0 this setDefaults carries the old values into the suite.
    SystemVersion::setText(QStringLiteral("9.0"));
    SettingsManager::setDefaults();

    EXPECT_EQ(SettingsManager::getIntForSetting(LaunchCountKey), 5);
    EXPECT_EQ(SettingsManager::getIntForSetting(LeatherColorKey), 6);
    // LandscapeModeKey was never stored, so it keeps its default of 1.
    EXPECT_EQ(SettingsManager::getIntForSetting(LandscapeModeKey), 1); // not stored: default
    // The standard store's copy is gone after the carry-over, so it reads 0.
    EXPECT_EQ(standard().integerForKey(LaunchCountKey.text()), 0);

    // The old store is used again later; the suite keeps what it was given.
    SettingsManager::setSettingWithInt(LeatherColorKey, 1);
    standard().setIntegerForKey(7, LaunchCountKey.text());
    standard().setIntegerForKey(2, LeatherColorKey.text());
    (void)standard().synchronize();
    relaunch();
    SettingsManager::setDefaults();
    // The launch count stays 5, so the carry-over does not repeat. The standard store keeps its
    // own 7.
    EXPECT_EQ(SettingsManager::getIntForSetting(LaunchCountKey), 5);
    // Reads 1, the value written to the suite after migration.
    EXPECT_EQ(SettingsManager::getIntForSetting(LeatherColorKey), 1);
    EXPECT_EQ(standard().integerForKey(LaunchCountKey.text()), 7);
}

TEST_F(SettingsMigrationTest, CarriedValuesAreOnDiskInTheSuite) {
    runOlderInstallation();
    SystemVersion::setText(QStringLiteral("9.0"));
    SettingsManager::setDefaults();
    relaunch();
    // After relaunch the carried values are read back from the suite on disk.
    EXPECT_EQ(suite().integerForKey(LaunchCountKey.text()), 5);
    EXPECT_EQ(suite().integerForKey(LeatherColorKey.text()), 6);
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(LaunchCountKey.text()), 0);
}

// Values are converted by key kind: the string "NO" under a bool key becomes false. The four bytes
// of pocket data set only the hue, 0.5, laid over the default pocket colour's 0.32 saturation and
// 0.34 lightness.
TEST_F(SettingsMigrationTest, KindsAreReadWithTheKeysTypeAndColoursLaidOverTheDefault) {
    SystemVersion::setText(QStringLiteral("7.1"));
    SettingsManager::setSettingWithInt(LaunchCountKey, 3);
    SettingsManager::setSettingWithString(AddSeparatorKey, QStringLiteral("NO"));
    SettingsManager::setSettingWithFloat(StitchingOpacityKey, 0.5F);
    SettingsManager::setSettingWithData(CustomPocketColorKey, QByteArray::fromHex("0000003f"));
    SettingsManager::setSettingWithInt(launchCountForVersionKey(), 9);
    relaunch();

    SystemVersion::setText(QStringLiteral("9.0"));
    SettingsManager::setDefaults();
    EXPECT_EQ(suite().objectForKey(LaunchCountKey.text()).toLongLong(), 3);
    EXPECT_EQ(suite().objectForKey(AddSeparatorKey.text()), QVariant(false));
    EXPECT_EQ(SettingsManager::getFloatForSetting(StitchingOpacityKey), 0.5F);
    EXPECT_EQ(SettingsManager::getHslColorForSetting(CustomPocketColorKey),
              (HslColor{0.5F, 0.32F, 0.34F}));
    // The per-version launch count is not carried, so it reads 0.
    EXPECT_EQ(SettingsManager::getIntForSetting(launchCountForVersionKey()), 0);
}

TEST_F(SettingsMigrationTest, NothingMovesWithoutAnEarlierLaunchOrBelowEight) {
    SystemVersion::setText(QStringLiteral("7.1"));
    SettingsManager::setSettingWithInt(LeatherColorKey, 6);
    relaunch();
    SystemVersion::setText(QStringLiteral("9.0"));
    SettingsManager::setDefaults();
    // The 7.1 run never called setDefaults, so it counts as no earlier launch and the 6 stays
    // behind.
    EXPECT_EQ(SettingsManager::getIntForSetting(LeatherColorKey), 0);

    relaunch();
    runOlderInstallation();
    SettingsManager::setDefaults(); // still 7.1: the standard store is the store
    EXPECT_EQ(SettingsManager::getIntForSetting(LaunchCountKey), 5);
    // Below 8 the value stays in the standard store and the suite never receives it.
    EXPECT_EQ(standard().integerForKey(LaunchCountKey.text()), 5);
    EXPECT_FALSE(suite().dictionaryRepresentation().contains(LaunchCountKey.text()));
}

// The leading decimal number, as the platform reads a version (and the ads their heights).
struct VersionCase {
    const char* text;
    float number;
};

class SystemVersionNumberTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SystemVersionNumberTest, IsTheTextsLeadingDecimalNumber) {
    // Streams the text so a failure names its case.
    EXPECT_EQ(LeadingNumber::of(QString::fromUtf8(GetParam().text)), GetParam().number)
        << GetParam().text;
}

// "8.4.1" stops at the second dot (8.4), and leading spaces are skipped. A sign is kept, and
// "v9.0", ".", "+" and "" start with no number, so they give 0.
INSTANTIATE_TEST_SUITE_P(Texts, SystemVersionNumberTest,
                         ::testing::Values(VersionCase{"9.0", 9.0F}, VersionCase{"8.4.1", 8.4F},
                                           VersionCase{"  10.3 beta", 10.3F},
                                           VersionCase{"7.", 7.0F}, VersionCase{".5", 0.5F},
                                           VersionCase{"-2.5x", -2.5F}, VersionCase{"12", 12.0F},
                                           VersionCase{"v9.0", 0.0F}, VersionCase{".", 0.0F},
                                           VersionCase{"+", 0.0F}, VersionCase{"", 0.0F}));

} // namespace
