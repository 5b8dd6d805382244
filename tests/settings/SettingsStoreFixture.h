#pragma once

#include <Paths.h>
#include <PropertyList.h>
#include <SettingObserver.h>
#include <SettingsManager.h>
#include <SystemVersion.h>
#include <UserDefaults.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <vector>

// Every test starts (through its ProcessStateScope) with empty stores in a temporary
// folder, system 9.0 and no observer.
class SettingsStoreFixture : public ::testing::Test {
protected:
    // A new launch: the stores are read again from their files, nothing is registered.
    static void relaunch() { UserDefaults::resetStandardUserDefaults(); }

    static UserDefaults& suite() {
        return UserDefaults::suiteNamed(QString::fromLatin1(SettingsManager::AppGroupSuiteName));
    }

    // Replaces the suite's preferences file with the given values, as another program
    // (or damage) might have left it.
    static void writeSuiteFile(const QVariantMap& values) {
        const QString path = suite().filePath();
        relaunch();
        const auto bytes = PropertyList::toBinary(QVariant(values));
        ASSERT_TRUE(bytes.has_value());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(*bytes), bytes->size());
    }
};

// Records what the store tells its observer, and what the written key reads at that moment.
class RecordingObserver : public SettingObserver {
public:
    void settingValueHasChangedForKey(const SettingKey& key) override {
        changedKeys.push_back(&key);
        valuesSeen.push_back(SettingsManager::getSetting(key));
    }
    void buttonPressedWithValue(const SettingKey* key) override { pressedKeys.push_back(key); }

    std::vector<const SettingKey*> changedKeys;
    std::vector<QVariant> valuesSeen;
    std::vector<const SettingKey*> pressedKeys;
};
