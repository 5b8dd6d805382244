/*
 * Drives launch and foregrounding on the tablet fixture and checks what they leave behind.
 * Unreadable preference files are set aside and reported. Stored choices the settings do not offer
 * are reset, and launches are counted and logged. Only the app's own URL scheme is accepted, and
 * the paid-edition offer follows the stored cancel count. Settings buttons report analytics events
 * and open links through the recording opener, the mail composer waits for the first frame, and
 * the ad banner comes up from the second launch. Tests that check events install their own
 * recording tracker after launch, so events sent during launch are not recorded.
 */
#include "ScreenFixture.h"

#include "../platform/foundation/PlistBuilder.h"
#include "RecordingAnalyticsTracker.h"
#include "RecordingMailHandOver.h"

#include <AdBannerView.h>
#include <AdSdkAccount.h>
#include <AlertView.h>
#include <AnalyticsService.h>
#include <ChoiceButton.h>
#include <DeploymentSettings.h>
#include <MailComposeViewController.h>
#include <MobileConfig.h>
#include <ModalEmailController.h>
#include <OstrellAdManager.h>
#include <PropertyList.h>
#include <RatingPrompt.h>
#include <RunLoop.h>
#include <SaveFailureAlerts.h>
#include <SettingObserver.h>
#include <SystemLog.h>
#include <TutorialViewController.h>

#include <QFile>

namespace {

class StartupTest : public ScreenFixture {
protected:
    // Going to the background and becoming active again is the foreground path. advance(0) runs
    // what the activation scheduled, such as counting the launch.
    void foreground() {
        ui::Application::shared().enterBackground();
        ui::Application::shared().becomeActive();
        m_clock.advance(0);
    }

    // Returns an empty string if the log file cannot be opened, so the contains() checks then
    // fail.
    [[nodiscard]] static QString systemLog() {
        QFile file(SystemLog::logFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    [[nodiscard]] ui::AlertView* paidAlert() const { return screen().paidVersionAlert(); }

    // Index 0 is Cancel and index 1 is Okay, as checked in the paid-offer test.
    void answerPaidAlert(int index) {
        ASSERT_NE(paidAlert(), nullptr);
        ASSERT_TRUE(paidAlert()->isShown());
        tap(*paidAlert()->buttonAtIndex(index));
        m_clock.advance(1);
    }
};

// Hears the settings written during launch, until the screen takes over as observer.
class WriteRecorder : public SettingObserver {
public:
    // Keys are recorded in the order they are written.
    void settingValueHasChangedForKey(const SettingKey& key) override {
        written.push_back(key.text());
    }
    void buttonPressedWithValue(const SettingKey*) override {}
    std::vector<QString> written;
};

class HostilePreferencesTest : public StartupTest,
                               public ::testing::WithParamInterface<QByteArray> {};

TEST_P(HostilePreferencesTest, AreKeptAsideAndTheAppStartsAsNew) {
    // The path is read before the standard defaults are dropped. The bytes written next are then
    // loaded at launch instead of an in-memory copy.
    const QString path = SettingsManager::userDefaults().filePath();
    UserDefaults::resetStandardUserDefaults();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam());
    }
    // The plain screen keeps the scientific keypad in place whatever the settings say,
    // and a new install's tutorial stays away.
    const auto plainScreen = [] {
        return std::make_unique<CalculatorViewController>(std::make_unique<TabletInterface>());
    };
    launch(plainScreen());
    // The unreadable file is kept beside the settings file with ".corrupt" appended.
    EXPECT_TRUE(QFile::exists(path + ".corrupt"));
    // The user is told where the file was kept, and the alert is tapped away.
    m_clock.advance(0);
    const ui::AlertView* alert = m_delegate->saveFailureAlerts()->alert();
    ASSERT_NE(alert, nullptr);
    // alert() returns a const pointer, so it is cast to dismiss the alert without animation.
    const_cast<ui::AlertView*>(alert)->dismissWithClickedButtonIndexAnimated(0, false);
    pressKeys({"2", "+", "3", "="});
    EXPECT_EQ(display(), QStringLiteral("5"));
    launch(plainScreen());
    // Reading "5" again after a relaunch shows that the settings written after the bad file was
    // set aside can be read back.
    EXPECT_EQ(display(), QStringLiteral("5"));
}

// The first file is a property list nested 100000 levels deep. The second is a binary property
// list holding one value of kMaxFileSize bytes, so the whole file is larger than that size.
INSTANTIATE_TEST_SUITE_P(Files, HostilePreferencesTest,
                         ::testing::Values(deeplyNestedPlist(100000),
                                           *PropertyList::toBinary(QVariantMap{
                                               {"huge",
                                                QByteArray(UserDefaults::kMaxFileSize, 'x')}})));

TEST_F(StartupTest, LaunchRunsItsStepsInOrder) {
    // 7 is not an offered leather colour (see the table below), so launch validation rewrites it.
    // This is why LeatherColorKey is the first write recorded.
    SettingsManager::setSettingWithInt(LeatherColorKey, 7);
    // The paid-edition offer only appears when the opener says the paid link can be opened.
    m_opener.canOpen = true;
    WriteRecorder recorder;
    // The recorder is installed before launch so that it hears the writes made while the app
    // starts.
    SettingsManager::setSettingObserver(&recorder);
    launch();

    // Settings validated before the launch is counted; both before the screen loads.
    EXPECT_EQ(recorder.written, (std::vector<QString>{LeatherColorKey.text(), LaunchCountKey.text(),
                                                      launchCountForVersionKey().text()}));
    ASSERT_NE(screen().calculator(), nullptr);
    EXPECT_TRUE(screen().isViewLoaded());
    EXPECT_EQ(m_delegate->window().rootViewController(), &screen());
    // The offer comes once the window is on screen.
    ASSERT_NE(paidAlert(), nullptr);
    EXPECT_TRUE(paidAlert()->isShown());

    auto* tracker = dynamic_cast<QueuedAnalyticsTracker*>(AnalyticsTracker::defaultTracker());
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->get(QString::fromLatin1(AnalyticsTracker::kAnonymizeIpField)),
              QStringLiteral("1"));
    EXPECT_EQ(tracker->get(QString::fromLatin1(QueuedAnalyticsTracker::kTrackingIdField)),
              DeploymentSettings::analyticsTrackingId());
    EXPECT_TRUE(m_delegate->analyticsService()->tracksUncaughtExceptions());
    EXPECT_EQ(m_delegate->analyticsService()->dispatchInterval(), 30.0);
    EXPECT_EQ(m_delegate->adSdkAccount()->accountKey(), DeploymentSettings::adSdkAccountKey());
    // The rating prompt asks after 8 uses and 7 days. One launch counts as one use.
    EXPECT_EQ(m_delegate->ratingPrompt()->configuration().usesUntilPrompt, 8);
    EXPECT_EQ(m_delegate->ratingPrompt()->configuration().daysUntilPrompt, 7);
    EXPECT_EQ(m_delegate->ratingPrompt()->useCount(), 1);
}

struct StoredChoice {
    const SettingKey* key;
    int stored;
    int expected;
};

class ValidateSettingsTest : public StartupTest,
                             public ::testing::WithParamInterface<StoredChoice> {};

TEST_P(ValidateSettingsTest, OnlyOfferedChoicesSurviveLaunchAndForeground) {
    const StoredChoice& choice = GetParam();
    // Storing the value again before foregrounding checks that the foreground path validates on
    // its own, not only launch.
    SettingsManager::setSettingWithInt(*choice.key, choice.stored);
    launch();
    EXPECT_EQ(SettingsManager::getIntForSetting(*choice.key), choice.expected);

    SettingsManager::setSettingWithInt(*choice.key, choice.stored);
    foreground();
    EXPECT_EQ(SettingsManager::getIntForSetting(*choice.key), choice.expected);
}

// Leather colours 6 and 1 and texture 5 are kept. Leather 7 and −1 and textures 2 and −3 are reset
// to 0.
INSTANTIATE_TEST_SUITE_P(Choices, ValidateSettingsTest,
                         ::testing::Values(StoredChoice{&LeatherColorKey, 7, 0},
                                           StoredChoice{&LeatherColorKey, -1, 0},
                                           StoredChoice{&LeatherColorKey, 6, 6},
                                           StoredChoice{&LeatherColorKey, 1, 1},
                                           StoredChoice{&BackgroundTextureKey, 5, 5},
                                           StoredChoice{&BackgroundTextureKey, 2, 0},
                                           StoredChoice{&BackgroundTextureKey, -3, 0}));

// The log line gives the counts from before this launch: "0 … 0" on the first launch, after which
// both settings read 1.
TEST_F(StartupTest, LaunchesAndForegroundEntriesAreCountedAndLogged) {
    launch();
    EXPECT_TRUE(systemLog().contains(
        QStringLiteral("Launch Count for this version is 0 total launches is 0")));
    EXPECT_EQ(SettingsManager::getIntForSetting(LaunchCountKey), 1);
    EXPECT_EQ(SettingsManager::getIntForSetting(launchCountForVersionKey()), 1);

    foreground();
    // Foregrounding counts as a launch: the log shows 1 and 1, and the relaunch after it brings
    // the total to 3.
    EXPECT_TRUE(systemLog().contains(
        QStringLiteral("Launch Count for this version is 1 total launches is 1")));
    launch();
    EXPECT_EQ(SettingsManager::getIntForSetting(LaunchCountKey), 3);
    EXPECT_EQ(m_delegate->ratingPrompt()->useCount(), 3);

    // A new version starts its own count.
    SettingsManager::setSettingWithInt(launchCountForVersionKey(), 0);
    launch();
    EXPECT_TRUE(systemLog().contains(
        QStringLiteral("Launch Count for this version is 0 total launches is 3")));
}

struct UrlCase {
    const char* url;
    bool accepted;
};

class UrlHandlerTest : public StartupTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(UrlHandlerTest, OnlyTheAppsOwnSchemeIsAccepted) {
    launch();
    EXPECT_EQ(m_delegate->applicationOpenURL(ui::Application::shared(),
                                             QString::fromUtf8(GetParam().url)),
              GetParam().accepted);
    // Nothing is handed on to the system.
    EXPECT_TRUE(m_opener.opened.empty());
}

// Per this table the scheme is matched without regard to case. A longer scheme that starts with
// the same letters is rejected, as are text without a scheme, the empty string, and other schemes.
INSTANTIATE_TEST_SUITE_P(Urls, UrlHandlerTest,
                         ::testing::Values(UrlCase{"CalculatorOstrell://configureWidget", true},
                                           UrlCase{"CalculatorOstrell://open", true},
                                           UrlCase{"calculatorostrell:anything", true},
                                           UrlCase{"http://example.com/", false},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"CalculatorOstrellX://configureWidget", false},
                                           UrlCase{"configureWidget", false}, UrlCase{"", false}));

TEST_F(StartupTest, ThePaidEditionOfferStopsAfterThreeCancels) {
    m_opener.canOpen = true;
    launch();
    ASSERT_NE(paidAlert(), nullptr);
    EXPECT_EQ(paidAlert()->buttonTitleAtIndex(0), QStringLiteral("Cancel"));
    EXPECT_EQ(paidAlert()->buttonTitleAtIndex(1), QStringLiteral("Okay"));
    // Each Cancel adds one to the stored count and hides the alert. Foregrounding between cancels
    // gives the offer its next chance, and after the third cancel neither foregrounding nor a
    // relaunch shows it.
    for (int cancels = 1; cancels <= 3; ++cancels) {
        answerPaidAlert(0);
        EXPECT_EQ(SettingsManager::getIntForSetting(CancelPressCountKey), cancels);
        EXPECT_FALSE(paidAlert()->isShown());
        foreground();
    }
    EXPECT_FALSE(paidAlert()->isShown());
    launch();
    EXPECT_EQ(paidAlert(), nullptr);
    EXPECT_TRUE(m_opener.opened.empty());
}

TEST_F(StartupTest, OkayOpensThePaidEditionAndResetsTheCancels) {
    // Starting from two cancels, Okay opens the paid link and sets the count back to 0.
    SettingsManager::setSettingWithInt(CancelPressCountKey, 2);
    m_opener.canOpen = true;
    launch();
    answerPaidAlert(1);
    EXPECT_EQ(m_opener.opened, std::vector<QString>{QStringLiteral("CalculatorOstrell://open")});
    EXPECT_EQ(SettingsManager::getIntForSetting(CancelPressCountKey), 0);
}

TEST_F(StartupTest, WithoutThePaidEditionThereIsNoOffer) {
    launch();
    // With canOpen false the opener is asked exactly once, about the paid link, and no alert is
    // made.
    EXPECT_EQ(m_opener.probed, std::vector<QString>{QStringLiteral("CalculatorOstrell://open")});
    EXPECT_EQ(paidAlert(), nullptr);
}

TEST_F(StartupTest, SettingsButtonsReportTheirEventAndAct) {
    launch();
    RecordingAnalyticsTracker tracker;
    // The tracker is installed after launch, so only the button events below are recorded.
    AnalyticsTracker::setDefaultTracker(&tracker);

    SettingsManager::buttonPressedWithValue(&RateThisAppKey);
    SettingsManager::buttonPressedWithValue(&LatestAppsKey);
    SettingsManager::buttonPressedWithValue(&RemoveAdsKey);
    // A null key is still reported, as the disabled upgrade button.
    SettingsManager::buttonPressedWithValue(nullptr);

    using Event = RecordingAnalyticsTracker::Event;
    EXPECT_EQ(tracker.events,
              (std::vector<Event>{
                  {QStringLiteral("Settings"), QStringLiteral("Rate This App"), std::nullopt,
                   std::nullopt},
                  {QStringLiteral("Settings"), QStringLiteral("View Latest Apps"), std::nullopt,
                   std::nullopt},
                  {QStringLiteral("Settings"), QStringLiteral("Download Paid Clicked"),
                   std::nullopt, std::nullopt},
                  {QStringLiteral("Settings"), QStringLiteral("Disabled Upgrade Button Clicked"),
                   std::nullopt, std::nullopt}}));
    // Only Rate and Latest Apps open links, in that order. Remove Ads and the null key open
    // nothing.
    EXPECT_EQ(m_opener.opened, (std::vector<QString>{m_delegate->ratingPrompt()->ratingLink(),
                                                     DeploymentSettings::latestAppsLink()}));
}

// Asking the desktop whether it sends mail runs helper programs: the launch leaves that
// until its first frame is on screen, and the composer is ready right after.
TEST_F(StartupTest, TheMailComposerIsPreparedAfterTheFirstFrame) {
    RecordingMailHandOver handOver;
    // The shared composer is cleared before launch, so the null check below sees only what this
    // launch prepared.
    ModalEmailController::reset();
    launch();
    m_clock.advance(1);
    // Time passing alone does not prepare the composer. It takes a committed frame and one more
    // turn of the clock.
    EXPECT_EQ(ModalEmailController::getSharedMailComposeViewController(), nullptr);
    RunLoop::main().frameCommitted();
    m_clock.advance(0);
    EXPECT_NE(ModalEmailController::getSharedMailComposeViewController(), nullptr);
    ModalEmailController::reset();
}

TEST_F(StartupTest, HelpShowsTheTutorialAndTellAFriendTheShareMail) {
    RecordingMailHandOver handOver;
    launch();
    RecordingAnalyticsTracker tracker;
    AnalyticsTracker::setDefaultTracker(&tracker);
    // Thirty rounds of 0.1 s, each running pending work, give 3 s for dismissals and presentations
    // to finish.
    const auto settle = [this] {
        for (int i = 0; i < 30; ++i) {
            m_clock.advance(0.1);
            RunLoop::main().runPending();
        }
    };

    SettingsManager::buttonPressedWithValue(&ShowHelpKey);
    EXPECT_EQ(TutorialViewController::liveCount(), 1u);
    // The tutorial is expected as the last subview of the screen's view, which the dynamic_cast
    // and the null assertion check.
    auto* tutorial =
        dynamic_cast<TutorialViewController*>(screen().view()->subviews().back()->viewController());
    ASSERT_NE(tutorial, nullptr);
    ui::Button exit;
    tutorial->exitButtonPressed(exit);
    settle();
    EXPECT_EQ(TutorialViewController::liveCount(), 0u);

    SettingsManager::buttonPressedWithValue(&TellAFriendKey);
    // The keyboard check is ignored while the share mail is being prepared or shown, and again
    // heeded once it is cancelled.
    EXPECT_TRUE(screen().ignoresKeyboardCheck());
    settle();
    auto* composer = dynamic_cast<MailComposeViewController*>(screen().presentedViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->message().subject, ModalEmailController::shareEmailSubject());
    composer->cancel();
    settle();
    EXPECT_FALSE(screen().ignoresKeyboardCheck());
    EXPECT_EQ(screen().presentedViewController(), nullptr);

    using Event = RecordingAnalyticsTracker::Event;
    EXPECT_EQ(tracker.events,
              (std::vector<Event>{{QStringLiteral("Settings"), QStringLiteral("Show Tutorial"),
                                   std::nullopt, std::nullopt},
                                  {QStringLiteral("Settings"), QStringLiteral("Share App"),
                                   std::nullopt, std::nullopt}}));
    ModalEmailController::reset();
}

TEST_F(StartupTest, BannerComesUpAtTheBottomOnceLaunchedOftenEnough) {
    launch();
    ASSERT_NE(screen().adManager(), nullptr);
    // The first launch has an ad manager that is not requesting ads. The second launch starts
    // requesting.
    EXPECT_FALSE(screen().adManager()->isRequestingAds()) << "the first launch shows no ads";
    launch();
    OstrellAdManager* ads = screen().adManager();
    EXPECT_TRUE(ads->isRequestingAds());
    // finishLoading(true) stands for a banner that loaded successfully, which makes it show.
    ads->bannerView()->finishLoading(true);
    const ui::View* banner = ads->getAdView();
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(banner->superview(), screen().view());
    EXPECT_EQ(banner->superview()->subviews().back(), banner) << "in front of the keypad";
    // 384 is the middle of the 768-point-wide window, and the centre sits 45 points above the
    // bottom of the 1024-point height.
    EXPECT_EQ(banner->center(), QPointF(384, 1024 - 45));
    ui::Application::shared().resignActive();
    ui::Application::shared().becomeActive();
    EXPECT_TRUE(ads->mobileConfig()->isFetching()) << "each activation asks for the configuration";
}

struct ResultCase {
    const char* text;
    bool valid;
};

class ValidResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ValidResultTest, ErrorTextsAreNotResults) {
    EXPECT_EQ(CalculatorViewController::isValidResult(QString::fromUtf8(GetParam().text)),
              GetParam().valid);
}

// Per this table, known error texts are rejected even with "=" or spaces around them. Any other
// text, including "Error", "Undefined!" and the empty string, counts as a result.
INSTANTIATE_TEST_SUITE_P(Texts, ValidResultTest,
                         ::testing::Values(ResultCase{"= Undefined", false},
                                           ResultCase{"  Not A Number  ", false},
                                           ResultCase{"Invalid Equation", false},
                                           ResultCase{"= Mismatched Parenthesis =", false},
                                           ResultCase{"= 42", true}, ResultCase{"Infinity", true},
                                           ResultCase{"-Infinity", true}, ResultCase{"Error", true},
                                           ResultCase{"Undefined!", true}, ResultCase{"", true}));

} // namespace
