/*
 * Checks the settings store through SettingsManager's static calls. It covers defaults registered
 * by setDefaults and read back by kind, integers kept as decimal text, and writes that reach the
 * preferences file only after the main run loop turns and detached writers finish. It also covers
 * one observer notification per write, values of the wrong kind reading as the zero of the type,
 * which store the system version selects, and the display names of stored values. relaunch() drops
 * the loaded stores, so a later read comes from the file.
 */
#include "SettingsStoreFixture.h"

#include <SettingKeys.h>
#include <DetachedThread.h>
#include <RunLoop.h>
#include <SettingsDefaults.h>

#include <functional>

namespace {

using SettingsStoreTest = SettingsStoreFixture;

// Every registered default by the text it is stored under; nothing else is registered.
TEST_F(SettingsStoreTest, FreshInstallReadsEveryRegisteredDefault) {
    // setDefaults only registers values in memory; the store starts empty, so every read below
    // comes from that registration.
    SettingsManager::setDefaults();
    // The two per-version keys carry the bundle version the test build defines in their text,
    // appended to a fixed prefix.
    const QString version = QStringLiteral(CALC_TEST_BUNDLE_VERSION);
    // Integer settings read through getIntForSetting; the two -1 entries require the stored value
    // to keep its sign.
    const std::vector<std::pair<QString, int>> ints{
        {"LandscapeModeKey", 1},
        {"PortraitModeKey", 0},
        {"LeatherColorKey", 0},
        {"BackgroundTextureKey", 0},
        {"CancelPressCountKey", 0},
        {"LaunchCountKey", 0},
        {"AllowPortraitKey", 0},
        {"CurrentBackgroundTextureKey", -1},
        {"CurrentLeatherColorKey", -1},
        {"TutorialHasBeenShownForVersion" + version, 0},
        {"LaunchCountForVersion" + version, 0},
    };
    // Two of these keys contain spaces and are looked up by that exact text.
    const std::vector<std::pair<QString, bool>> bools{
        {"AddSeparatorKey", true},         {"KeyboardClicksKey", true},
        {"ShowLeatherStitchingKey", true}, {"NotesTabLocationKey", false},
        {"LogTabLocationKey", false},      {"Settings Accessed", false},
        {"Never Show Upgrade", false},
    };
    // Hues are fractions of a full turn, so 19.0F / 360.0F is a hue of 19 degrees; saturation and
    // lightness are plain fractions.
    const std::vector<std::pair<QString, HslColor>> colours{
        {"CustomLeatherColorKey", {19.0F / 360.0F, 0.41F, 0.275F}},
        {"CustomPocketColorKey", {19.0F / 360.0F, 0.32F, 0.34F}},
        {"CustomStitchingColorKey", {24.0F / 360.0F, 0.22F, 0.535F}},
        {"CustomRibbonColorKey", {0.25F, 0.25F, 0.5F}},
    };
    // The single float key is seeded here because it is read separately below; each loop then adds
    // its own keys, so the registered set can be compared as a whole.
    QStringList expectedKeys{"Stitching Opacity"};
    for (const auto& [text, value] : ints) {
        // The SettingKey is built from text rather than taken from the shared constants, so these
        // reads find the values by text alone.
        EXPECT_EQ(SettingsManager::getIntForSetting(SettingKey(text)), value) << text.toStdString();
        expectedKeys << text;
    }
    for (const auto& [text, value] : bools) {
        EXPECT_EQ(SettingsManager::getBoolForSetting(SettingKey(text)), value)
            << text.toStdString();
        expectedKeys << text;
    }
    for (const auto& [text, value] : colours) {
        EXPECT_EQ(SettingsManager::getHslColorForSetting(SettingKey(text)), value)
            << text.toStdString();
        expectedKeys << text;
    }
    // EXPECT_EQ on floats, so the value read must equal this literal exactly.
    EXPECT_EQ(SettingsManager::getFloatForSetting(SettingKey(QStringLiteral("Stitching Opacity"))),
              0.6766F);

    // Sorting both lists makes the check ignore order, but it still fails on a missing, extra or
    // repeated key.
    QStringList registered = SettingsDefaults::registrationMap().keys();
    registered.sort();
    expectedKeys.sort();
    EXPECT_EQ(registered, expectedKeys);
    // Nothing registered reaches the file.
    EXPECT_FALSE(QFile::exists(suite().filePath()));
}

// The expected bytes are what the usual HSL-to-RGB formula gives, truncated toward zero. For
// leather, C = (1 − |2·0.275 − 1|)·0.41 = 0.2255 and m = 0.275 − C/2 = 0.16225, so R = (C + m)·255
// ≈ 98.9 → 98 and B = m·255 ≈ 41.4 → 41. For ribbon (hue 90°), X = 0.125 and m = 0.375, so R =
// 0.5·255 = 127.5 → 127.
TEST_F(SettingsStoreTest, DefaultColoursConvertToTheirBytes) {
    SettingsManager::setDefaults();
    EXPECT_EQ(SettingsManager::getRgbColorForSetting(CustomLeatherColorKey),
              (RgbColor{98, 59, 41}));
    EXPECT_EQ(SettingsManager::getRgbColorForSetting(CustomPocketColorKey),
              (RgbColor{114, 76, 58}));
    EXPECT_EQ(SettingsManager::getRgbColorForSetting(CustomStitchingColorKey),
              (RgbColor{162, 131, 110}));
    EXPECT_EQ(SettingsManager::getRgbColorForSetting(CustomRibbonColorKey),
              (RgbColor{127, 159, 95}));
}

// A key that was never written or registered reads as a default-constructed HslColor and RgbColor.
TEST_F(SettingsStoreTest, KeyWithoutColourReadsAsNoColourAndBlack) {
    const SettingKey path(QStringLiteral("/caches/leather-colored.tiff"));
    EXPECT_EQ(SettingsManager::getHslColorForSetting(path), HslColor{});
    EXPECT_EQ(SettingsManager::getRgbColorForSetting(path), RgbColor{});

    // A lightness of -0.3 lies outside 0..1, yet the colour read back equals the one written, so
    // the round trip does not clamp it.
    SettingsManager::setSettingWithData(path, HslColor{0.1F, 0.2F, -0.3F}.toData());
    EXPECT_EQ(SettingsManager::getHslColorForSetting(path), (HslColor{0.1F, 0.2F, -0.3F}));
}

TEST_F(SettingsStoreTest, IntIsStoredAsDecimalTextAndReadBack) {
    SettingsManager::setDefaults();
    // setSettingWithInt stores text, so getSetting returns the string "-1" and getIntForSetting
    // parses it back to -1.
    SettingsManager::setSettingWithInt(CurrentLeatherColorKey, -1);
    EXPECT_EQ(SettingsManager::getSetting(CurrentLeatherColorKey), QVariant(QStringLiteral("-1")));
    EXPECT_EQ(SettingsManager::getIntForSetting(CurrentLeatherColorKey), -1);

    SettingsManager::setSettingWithInt(LeatherColorKey, 6);
    // After relaunch the suite is read from its file, so both the new 6 and the earlier -1 must
    // have been saved; objectForKey on the suite shows the stored text itself.
    relaunch();
    EXPECT_EQ(suite().objectForKey(LeatherColorKey.text()), QVariant(QStringLiteral("6")));
    EXPECT_EQ(SettingsManager::getIntForSetting(LeatherColorKey), 6);
    EXPECT_EQ(SettingsManager::getIntForSetting(CurrentLeatherColorKey), -1);
}

// Read from the file itself: a relaunch would first write what is still pending.
TEST_F(SettingsStoreTest, EveryWriteIsOnDiskAfterTheNextTurnOfTheRunLoop) {
    const QString path = SettingsManager::userDefaults().filePath();
    SettingsManager::setSettingWithBool(AddSeparatorKey, false);
    SettingsManager::setSettingWithFloat(StitchingOpacityKey, 0.25F);
    SettingsManager::setSettingWithData(StoredCalculatorStateValueKey, QByteArray("\x01\x02", 2));
    SettingsManager::setSettingWithString(SettingsAccessedKey, QStringLiteral("YES"));
    // Writes stay in memory until the loop turns, so the file must not exist yet.
    EXPECT_FALSE(QFile::exists(path)) << "written before the loop turned";
    // runPending runs the queued save, and the save may hand the file write to detached threads,
    // so the loop keeps turning until none of them is running.
    RunLoop::main().runPending();
    ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is a binary property list whose root is a dictionary keyed by each setting's text.
    const std::optional<QVariant> stored = PropertyList::fromBinary(file.readAll());
    ASSERT_TRUE(stored.has_value());
    const QVariantMap values = stored->toMap();
    EXPECT_EQ(values.value(AddSeparatorKey.text()), QVariant(false));
    // Compared after toFloat, so the stored number's exact type does not matter as long as it
    // reads as 0.25.
    EXPECT_EQ(values.value(StitchingOpacityKey.text()).toFloat(), 0.25F);
    EXPECT_EQ(values.value(StoredCalculatorStateValueKey.text()), QByteArray("\x01\x02", 2));
    EXPECT_EQ(values.value(SettingsAccessedKey.text()), QVariant(QStringLiteral("YES")));
}

// One setter call per case; name becomes the test's suffix through the name generator in the
// instantiation.
struct WriteCase {
    const char* name;
    std::function<void()> write;
};

class SettingsNotificationTest : public SettingsStoreFixture,
                                 public ::testing::WithParamInterface<WriteCase> {};

// The same value is written twice, and both writes must be reported, so the store does not compare
// with the old value before notifying.
TEST_P(SettingsNotificationTest, EveryWriteNotifiesOnceAlsoWhenUnchanged) {
    SettingsManager::setDefaults();
    RecordingObserver observer;
    SettingsManager::setSettingObserver(&observer);
    GetParam().write();
    GetParam().write();
    // ASSERT rather than EXPECT, so the indexing below never runs on a shorter vector.
    ASSERT_EQ(observer.changedKeys.size(), 2U);
    EXPECT_EQ(observer.changedKeys[0], &LeatherColorKey);
    EXPECT_EQ(observer.changedKeys[1], &LeatherColorKey);
}

// Every case writes LeatherColorKey whatever kind the value is, such as a bool or bytes into an
// integer key; only the notifications are checked.
INSTANTIATE_TEST_SUITE_P(
    Setters, SettingsNotificationTest,
    ::testing::Values(
        WriteCase{"Int", [] { SettingsManager::setSettingWithInt(LeatherColorKey, 0); }},
        WriteCase{"Bool", [] { SettingsManager::setSettingWithBool(LeatherColorKey, true); }},
        WriteCase{"Float", [] { SettingsManager::setSettingWithFloat(LeatherColorKey, 1.0F); }},
        WriteCase{"Data", [] { SettingsManager::setSettingWithData(LeatherColorKey, "x"); }},
        WriteCase{"String", [] { SettingsManager::setSettingWithString(LeatherColorKey, "1"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// RecordingObserver calls getSetting inside the callback, so this shows the value is already
// stored when the observer is told: the int arrives as the text "5" and the bool as a bool.
TEST_F(SettingsStoreTest, ObserverReadsTheNewValueInsideTheNotification) {
    SettingsManager::setDefaults();
    RecordingObserver observer;
    SettingsManager::setSettingObserver(&observer);
    SettingsManager::setSettingWithInt(BackgroundTextureKey, 5);
    SettingsManager::setSettingWithBool(KeyboardClicksKey, false);
    ASSERT_EQ(observer.valuesSeen.size(), 2U);
    EXPECT_EQ(observer.valuesSeen[0], QVariant(QStringLiteral("5")));
    EXPECT_EQ(observer.valuesSeen[1], QVariant(false));
}

// setSettingObserver holds a single observer, and each call replaces the previous one.
TEST_F(SettingsStoreTest, OnlyTheLatestObserverIsToldAndWritesHappenWithoutOne) {
    RecordingObserver first;
    RecordingObserver second;
    SettingsManager::setSettingObserver(&first);
    SettingsManager::setSettingObserver(&second);
    SettingsManager::setSettingWithInt(AllowPortraitKey, 1);
    EXPECT_TRUE(first.changedKeys.empty());
    EXPECT_EQ(second.changedKeys.size(), 1U);

    // With no observer set, a write and a button press still go through, and the write survives a
    // relaunch.
    SettingsManager::setSettingObserver(nullptr);
    SettingsManager::setSettingWithInt(AllowPortraitKey, 2);
    SettingsManager::buttonPressedWithValue(&ShowHelpKey);
    relaunch();
    EXPECT_EQ(SettingsManager::getIntForSetting(AllowPortraitKey), 2);
}

// Button presses pass the given pointer through unchanged, null included, and are never reported
// as value changes.
TEST_F(SettingsStoreTest, ButtonPressesReachTheObserverWithTheSameConstant) {
    RecordingObserver observer;
    SettingsManager::setSettingObserver(&observer);
    SettingsManager::buttonPressedWithValue(&RateThisAppKey);
    SettingsManager::buttonPressedWithValue(nullptr);
    EXPECT_EQ(observer.pressedKeys, (std::vector<const SettingKey*>{&RateThisAppKey, nullptr}));
    EXPECT_TRUE(observer.changedKeys.empty());
}

// Each key gets a value of another kind than its reader expects. Each reader then yields its empty
// value: "clicks" is not true, text is no data, one byte is neither an int nor a float, and text
// is no colour.
TEST_F(SettingsStoreTest, ValueOfAnotherKindReadsAsTheZeroOfTheType) {
    SettingsManager::setDefaults();
    SettingsManager::setSettingWithString(KeyboardClicksKey, QStringLiteral("clicks"));
    SettingsManager::setSettingWithData(LandscapeModeKey, QByteArray("\x05", 1));
    SettingsManager::setSettingWithData(StitchingOpacityKey, QByteArray("\x05", 1));
    SettingsManager::setSettingWithString(CustomPocketColorKey, QStringLiteral("red"));

    EXPECT_FALSE(SettingsManager::getBoolForSetting(KeyboardClicksKey));
    EXPECT_EQ(SettingsManager::getDataForSetting(KeyboardClicksKey), std::nullopt);
    EXPECT_EQ(SettingsManager::getIntForSetting(LandscapeModeKey), 0);
    EXPECT_EQ(SettingsManager::getFloatForSetting(StitchingOpacityKey), 0.0F);
    EXPECT_EQ(SettingsManager::getHslColorForSetting(CustomPocketColorKey), HslColor{});
    EXPECT_EQ(SettingsManager::getRgbColorForSetting(CustomPocketColorKey), RgbColor{});
}

// At the fixture's 9.0, userDefaults() is the named app-group suite. At 8.0 it is that same suite
// object, and at 7.1 it is the standard store.
TEST_F(SettingsStoreTest, StoreFollowsTheSystemVersion) {
    EXPECT_EQ(SettingsManager::userDefaults().suiteName(),
              QStringLiteral("group.com.ostrell.Calculator"));
    SystemVersion::setText(QStringLiteral("8.0"));
    EXPECT_EQ(&SettingsManager::userDefaults(), &suite());
    SystemVersion::setText(QStringLiteral("7.1"));
    EXPECT_EQ(&SettingsManager::userDefaults(), &UserDefaults::standardUserDefaults());
}

// Only the leading number counts: "10.3.1" reads as 10.3, a leading space is skipped, and text
// without a leading number, or empty text, reads as 0.
TEST(SystemVersionTest, ReadsTheLeadingNumberOfTheVersionText) {
    const std::vector<std::pair<const char*, float>> cases{
        {"9.0", 9.0F}, {"10.3.1", 10.3F}, {"7.1", 7.1F}, {" 8", 8.0F}, {"beta", 0.0F}, {"", 0.0F},
    };
    for (const auto& [text, number] : cases) {
        SystemVersion::setText(QString::fromLatin1(text));
        EXPECT_EQ(SystemVersion::number(), number) << text;
    }
    SystemVersion::setText(QStringLiteral("10.0"));
    EXPECT_TRUE(SystemVersion::usesAppGroupSuite());
    // This test has no fixture, so it restores the 9.0 the other tests start from.
    SystemVersion::setText(QStringLiteral("9.0"));
}

// LeatherColorKey has a name for 11 ("Custom") but none for 12 or -1, and a bool key has no value
// names at all.
TEST_F(SettingsStoreTest, DisplayNamesOfValues) {
    SettingsManager::setDefaults();
    EXPECT_EQ(SettingsManager::getStringForKeyAndValue(LeatherColorKey, 11),
              QStringLiteral("Custom"));
    EXPECT_EQ(SettingsManager::getStringForKeyAndValue(LeatherColorKey, 12), QString());
    EXPECT_EQ(SettingsManager::getStringForKeyAndValue(LeatherColorKey, -1), QString());
    EXPECT_EQ(SettingsManager::getStringForKeyAndValue(AddSeparatorKey, 0), QString());
    // CurrentLeatherColorKey's registered -1 has no name, so the current value shows as empty
    // text.
    EXPECT_EQ(SettingsManager::getStringForKeysCurrentValue(CurrentLeatherColorKey), QString());
    // LandscapeModeKey's registered 1 names "Scientific".
    EXPECT_EQ(SettingsManager::getStringForKeysCurrentValue(LandscapeModeKey),
              QStringLiteral("Scientific"));
    SettingsManager::setSettingWithInt(BackgroundTextureKey, 5);
    EXPECT_EQ(SettingsManager::getStringForKeysCurrentValue(BackgroundTextureKey),
              QStringLiteral("Cracked Stone"));
    EXPECT_EQ(SettingsManager::getSettingString(AddSeparatorKey),
              QStringLiteral("Thousands Separator"));
    // LaunchCountKey has no display name, which reads as nullopt rather than as an empty string.
    EXPECT_EQ(SettingsManager::getSettingString(LaunchCountKey), std::nullopt);
    // A key with the same text that is not the shared constant has no display name.
    const SettingKey lookalike(QStringLiteral("AddSeparatorKey"));
    EXPECT_EQ(SettingsManager::getSettingString(lookalike), std::nullopt);
}

} // namespace
