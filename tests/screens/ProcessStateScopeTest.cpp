// The scope every test runs in: whatever one test leaves in the process, the next
// starts without it.
#include "ProcessStateScope.h"
#include "RecordingAnalyticsTracker.h"
#include "RecordingUrlOpener.h"

#include <Animator.h>
#include <Application.h>
#include <Bundle.h>
#include <Device.h>
#include <EqEngine.h>
#include <LocaleSeparatorCache.h>
#include <NotificationCenter.h>
#include <Paths.h>
#include <RunLoop.h>
#include <Screen.h>
#include <SettingKeys.h>
#include <SettingObserver.h>
#include <SettingsManager.h>
#include <SystemVersion.h>
#include <UrlOpener.h>
#include <View.h>

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

class SilentObserver : public SettingObserver {
public:
    void settingValueHasChangedForKey(const SettingKey&) override {}
    void buttonPressedWithValue(const SettingKey*) override {}
};

// If the outer variable were empty, the inequality inside the scope and the final equality would
// pass without showing that a new home was made and the old one put back.
TEST(ProcessStateScopeTest, ANewScopeStartsFromAFreshProcess) {
    const QString outerHome = qEnvironmentVariable(Paths::kHomeOverrideVariable);
    ASSERT_FALSE(outerHome.isEmpty()) << "every test runs in a temporary home";

    // Leave something behind in every kind of process-wide state.
    RecordingUrlOpener opener;
    RecordingAnalyticsTracker tracker;
    SilentObserver observer;
    int posted = 0;
    int notified = 0;
    // The posted closure and the observer write to locals by reference. Inside the scope, running
    // the pending work and posting "N" must leave both counters at 0, which shows neither was
    // carried over.
    RunLoop::main().post([&] { ++posted; });
    NotificationCenter::defaultCenter().addObserverForName(
        &notified, QStringLiteral("N"), [&](const Notification&) { ++notified; });
    ui::View view;
    // This animation on a local view is still in progress when the scope opens, because no clock
    // advances in between. The shared animator must then report nothing running.
    ui::Animator::shared().animate(
        5.0, 0.0, {}, [&] { view.setAlpha(0.5); }, nullptr);
    ui::Application::shared().registerURLScheme(QStringLiteral("calcstate"));
    // Each value set from here to the separators differs from what the scope is expected to start
    // with: phone profile against Pad idiom, scale 1.0 against 2.0, version "7.1" against "9.0",
    // and launch count 41 against 0.
    ui::Device::current().setProfile(ui::DeviceProfile::phone());
    ui::Screen::main().setScale(1.0);
    ui::Bundle::main().setResourceDirectory(QStringLiteral("/nowhere"));
    UrlOpener::setCurrent(&opener);
    AnalyticsTracker::setDefaultTracker(&tracker);
    SettingsManager::setSettingObserver(&observer);
    SystemVersion::setText(QStringLiteral("7.1"));
    SettingsManager::setSettingWithInt(LaunchCountKey, 41);
    cacheSeparatorsForLocale(QLocale(QLocale::German, QLocale::Germany));
    // These overwrite the German separators cached just before. Each of the three values differs
    // from what the checks at the end of the scope expect: the flag is false there, and the
    // strings are not ',' and '.' in those places.
    SetSeparators(false, "'", ",");

    {
        // While the scope lives, the override variable names its own home. The settings file is
        // then read from there, which is why the 41 written outside reads back as 0.
        const ProcessStateScope scope;
        EXPECT_NE(QString::fromStdString(scope.home().string()), outerHome);
        EXPECT_EQ(qEnvironmentVariable(Paths::kHomeOverrideVariable),
                  QString::fromStdString(scope.home().string()));
        EXPECT_EQ(SettingsManager::getIntForSetting(LaunchCountKey), 0);
        RunLoop::main().runPending();
        NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("N"));
        EXPECT_EQ(posted, 0);
        EXPECT_EQ(notified, 0);
        EXPECT_FALSE(ui::Animator::shared().hasRunningAnimations());
        EXPECT_FALSE(ui::Application::shared().canOpenURL(QStringLiteral("calcstate://x")));
        EXPECT_EQ(ui::Device::current().userInterfaceIdiom(), ui::UserInterfaceIdiom::Pad);
        EXPECT_EQ(ui::Screen::main().scale(), 2.0);
        EXPECT_TRUE(ui::Bundle::main().resourceDirectory().isEmpty());
        // current() returns a reference, so the check compares addresses with the recording opener
        // installed outside.
        EXPECT_NE(&UrlOpener::current(), &opener);
        EXPECT_EQ(AnalyticsTracker::defaultTracker(), nullptr);
        EXPECT_EQ(SystemVersion::text(), QStringLiteral("9.0"));
        EXPECT_TRUE(AddSeparator());
        EXPECT_EQ(GroupingSeparator(), ",");
        EXPECT_EQ(DecimalSeparator(), ".");
    }
    // Leaving the scope removes its home and puts the outer one back.
    EXPECT_EQ(qEnvironmentVariable(Paths::kHomeOverrideVariable), outerHome);
}

} // namespace
