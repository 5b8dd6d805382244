#include "ScreenFixture.h"

#include <Calculator.h>
#include <EqDigit.h>
#include <Paths.h>
#include <SystemLog.h>

#include <QFile>

namespace {

class PersistenceTest : public ScreenFixture {
protected:
    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void storeData(const SettingKey& key, const QByteArray& bytes) {
        SettingsManager::setSettingWithData(key, bytes);
        UserDefaults::resetStandardUserDefaults();
    }
};

TEST_F(PersistenceTest, ARestartRestoresTheCalculationInProgressAndTheMemory) {
    launch();
    pressKeys({"9", "M+", "2", "×", "(", "3", "+", "4"});
    launch();
    EXPECT_EQ(display(), QStringLiteral("4"));
    EXPECT_EQ(equation(), QStringLiteral("2 × (3 +"));
    EXPECT_FALSE(outlets().lSciMemoryIndicator->isHidden());
    EXPECT_EQ(outlets().bClearStd->currentTitle(), QStringLiteral("C"));
    pressKeys({")", "="});
    EXPECT_EQ(display(), QStringLiteral("14"));
    pressKeys({"MR"});
    EXPECT_EQ(display(), QStringLiteral("9"));
}

TEST_F(PersistenceTest, TheStateIsStoredWhenTheAppResignsAndReadBackWhenItReturns) {
    launch();
    pressKeys({"5", "+"});
    ui::Application::shared().resignActive();
    ASSERT_TRUE(SettingsManager::getDataForSetting(StoredCalculatorStateValueKey).has_value());
    pressKeys({"7"});
    ui::Application::shared().becomeActive();
    EXPECT_EQ(display(), QStringLiteral("5"));
    EXPECT_EQ(equation(), QStringLiteral("5 +"));
}

TEST_F(PersistenceTest, AnUnreadableStoredStateIsReportedToTheSystemLogAndStartsAfresh) {
    storeData(StoredCalculatorStateValueKey, QByteArray("not a calculator state"));
    launch();
    EXPECT_EQ(display(), QStringLiteral("0"));
    QFile log(SystemLog::logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Error loading calculator state: "));
}

TEST_F(PersistenceTest, TheLegacyMemoryValueIsAppliedOnceAndRemoved) {
    EqDigit legacy("42");
    storeData(StoredMemoryValueKey, [&] {
        const std::vector<char> bytes = legacy.Save();
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }());
    launch();
    EXPECT_FALSE(SettingsManager::getDataForSetting(StoredMemoryValueKey).has_value());
    EXPECT_FALSE(outlets().lSciMemoryIndicator->isHidden());
    pressKeys({"MR"});
    EXPECT_EQ(display(), QStringLiteral("42"));

    // A later activation leaves the memory as the user set it.
    pressKeys({"MC"});
    ui::Application::shared().resignActive();
    ui::Application::shared().becomeActive();
    EXPECT_TRUE(outlets().lSciMemoryIndicator->isHidden());
    launch();
    EXPECT_TRUE(outlets().lSciMemoryIndicator->isHidden());
}

class DamagedStateTest : public PersistenceTest,
                         public ::testing::WithParamInterface<QByteArray> {};

TEST_P(DamagedStateTest, AnUnreadableStoredStateStartsFromZero) {
    launch();
    pressKeys({"9", "M+", "8", "+"});
    quit();
    storeData(StoredCalculatorStateValueKey, GetParam());
    launch();
    EXPECT_EQ(display(), QStringLiteral("0"));
    EXPECT_EQ(equation(), QString());
    EXPECT_EQ(outlets().bClearSci->currentTitle(), QStringLiteral("AC"));
    pressKeys({"2", "+", "3", "="});
    EXPECT_EQ(display(), QStringLiteral("5"));
}

TEST_P(DamagedStateTest, TheUnreadableBytesAreKeptAndLogged) {
    storeData(StoredCalculatorStateValueKey, GetParam());
    launch();
    const QString kept = Paths::preferencesDirectory() + "/StoredCalculatorStateValueKey.corrupt";
    EXPECT_EQ(fileBytes(kept), GetParam());
    EXPECT_TRUE(fileBytes(SystemLog::logFilePath())
                    .contains("Could not read the stored value of StoredCalculatorStateValueKey"));

    // Leaving and coming back stores a fresh state and leaves the copy alone.
    pressKeys({"6"});
    ui::Application::shared().resignActive();
    ui::Application::shared().becomeActive();
    EXPECT_EQ(display(), QStringLiteral("6"));
    EXPECT_EQ(fileBytes(kept), GetParam());
    EXPECT_FALSE(QFile::exists(kept + ".1"));
}

INSTANTIATE_TEST_SUITE_P(States, DamagedStateTest,
                         ::testing::Values(QByteArray(), QByteArray("not a saved state"),
                                           QByteArray(64, '\xff')));

} // namespace
