/*
 * Writes raw values of the wrong kind into the suite file under known keys, then checks what the
 * typed SettingsManager getters return. It also overwrites the preferences file with bytes that
 * only start like a binary property list, and expects the registered defaults to apply. Both the
 * file writing and the relaunch come from SettingsStoreFixture.
 */
#include "SettingsStoreFixture.h"

#include <SettingKeys.h>

namespace {

using SettingsBadInputTest = SettingsStoreFixture;

TEST_F(SettingsBadInputTest, WrongKindsUnderKnownKeysReadAsTheirZeroOrTheirLeadingDigits) {
    // Each entry pairs a key's stored text with a QVariant whose type does not match what that
    // key's getter reads.
    writeSuiteFile({
        {LaunchCountKey.text(), QStringLiteral("many")},
        {CancelPressCountKey.text(), QStringLiteral(" 12 times")},
        {AllowPortraitKey.text(), 2.9},
        {AddSeparatorKey.text(), QByteArray("\x01", 1)},
        {CustomRibbonColorKey.text(), QByteArray::fromHex("0000003f000000")},
        {CustomLeatherColorKey.text(), QVariantMap{{"a", 1}}},
        {StitchingOpacityKey.text(), QVariantList{1, 2}},
        {LeatherColorKey.text(), QStringLiteral("99999999999")},
    });
    SettingsManager::setDefaults();

    EXPECT_EQ(SettingsManager::getIntForSetting(LaunchCountKey), 0);
    // " 12 times" gives 12 because the leading space is skipped and reading stops at the first
    // non-digit. "many" has no leading digits, so it gives 0.
    EXPECT_EQ(SettingsManager::getIntForSetting(CancelPressCountKey), 12);
    // The double 2.9 under an int read is cut to 2.
    EXPECT_EQ(SettingsManager::getIntForSetting(AllowPortraitKey), 2);
    // A one-byte data value under a bool key reads as false.
    EXPECT_FALSE(SettingsManager::getBoolForSetting(AddSeparatorKey));
    // A list under a float key reads as 0.
    EXPECT_EQ(SettingsManager::getFloatForSetting(StitchingOpacityKey), 0.0F);
    // A long decimal text is cut to 32 bits, as the typed reader defines.
    EXPECT_EQ(SettingsManager::getIntForSetting(LeatherColorKey),
              static_cast<std::int32_t>(99999999999LL));

    // Seven bytes fill the hue and three bytes of the saturation; the rest stays -1.
    const HslColor ribbon = SettingsManager::getHslColorForSetting(CustomRibbonColorKey);
    // The first four bytes give hue 0.5. The next three zero bytes replace the low bytes of
    // saturation's -1 (00 00 80 bf), leaving 00 00 00 bf, which is -0.5.
    EXPECT_EQ(ribbon.hue, 0.5F);
    EXPECT_EQ(ribbon.saturation, -0.5F);
    EXPECT_EQ(ribbon.lightness, -1.0F);
    // That out-of-range colour converts to black.
    EXPECT_EQ(SettingsManager::getRgbColorForSetting(CustomRibbonColorKey), (RgbColor{0, 0, 0}));
    // A map under a colour key leaves the colour at HslColor{}.
    EXPECT_EQ(SettingsManager::getHslColorForSetting(CustomLeatherColorKey), HslColor{});
    // The cut number matches no leather value name, so the current-value text is empty.
    EXPECT_EQ(SettingsManager::getStringForKeysCurrentValue(LeatherColorKey), QString());
}

// BOOL and float settings are numbers: text under their keys is no value of theirs,
// while an int setting reads numbers and decimal text alike.
TEST_F(SettingsBadInputTest, TextUnderBoolAndFloatKeysReadsAsZero) {
    // This test reads without calling setDefaults first.
    writeSuiteFile({
        {AddSeparatorKey.text(), QStringLiteral("YES")},
        {KeyboardClicksKey.text(), QStringLiteral("1")},
        {StitchingOpacityKey.text(), QStringLiteral("0.5")},
        {LaunchCountKey.text(), QStringLiteral("7")},
        {AllowPortraitKey.text(), true},
        {LeatherColorKey.text(), 2.0},
    });
    // "YES" and "1" are text, so both bool keys read false. The int key in the same test reads "7"
    // as 7.
    EXPECT_FALSE(SettingsManager::getBoolForSetting(AddSeparatorKey));
    EXPECT_FALSE(SettingsManager::getBoolForSetting(KeyboardClicksKey));
    EXPECT_EQ(SettingsManager::getFloatForSetting(StitchingOpacityKey), 0.0F);
    EXPECT_EQ(SettingsManager::getIntForSetting(LaunchCountKey), 7);
    // true under this key reads back as true, and the double 2.0 reads as the float 2.0.
    EXPECT_TRUE(SettingsManager::getBoolForSetting(AllowPortraitKey));
    EXPECT_EQ(SettingsManager::getFloatForSetting(LeatherColorKey), 2.0F);
}

TEST_F(SettingsBadInputTest, DamagedPreferencesFileStartsFromTheDefaults) {
    // The path is kept before relaunch. The file is written after it, so the next setDefaults
    // meets the damaged bytes.
    const QString path = suite().filePath();
    relaunch();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bplist00 but not really");
    file.close();

    SettingsManager::setDefaults();
    // These are the registered defaults: landscape mode 1 and the separator on.
    EXPECT_EQ(SettingsManager::getIntForSetting(LandscapeModeKey), 1);
    EXPECT_TRUE(SettingsManager::getBoolForSetting(AddSeparatorKey));
}

} // namespace
