/*
 * Tests the banner manager on a 768 by 1024 tablet window. The cases cover when it starts
 * requesting ads for a given launch count and configuration, where the banner and its hide and
 * remove buttons sit, and how failure reports and hides are timed on the fixture's clock. They
 * also check how configured height limits scale the banner. Most tests build the manager through
 * create, which stores the launch count, injects the draw used for the button chances and waits
 * for the configuration fetch. Banner loads finish only through load and fail.
 */
#include "MobileConfigFixture.h"

#include "AdBannerView.h"
#include "Application.h"
#include "Button.h"
#include "DeploymentSettings.h"
#include "Device.h"
#include "OstrellAdManager.h"
#include "OstrellAdManagerDelegate.h"
#include "RunLoop.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "UpgradePopupShowing.h"
#include "ViewController.h"
#include "Window.h"

#include <string>
#include <vector>

namespace {

using ui::InterfaceOrientation;

// Records the size and button height of every willShow call and counts willHideAd calls. It
// answers true to respondsToWillHideAd, so hide reports are expected to reach it.
struct RecordingAdDelegate : OstrellAdManagerDelegate {
    void willShowAdOfSizeWithButtonHeight(const QSizeF& size, double buttonHeight) override {
        shown.emplace_back(size, buttonHeight);
    }
    void willHideAd() override { ++hidden; }
    [[nodiscard]] bool respondsToWillHideAd() const override { return true; }
    std::vector<std::pair<QSizeF, double>> shown;
    int hidden = 0;
};

// The root screen. It counts upgrade-popup requests, which the remove button is expected to make.
struct UpgradeScreen : ui::ViewController, UpgradePopupShowing {
    void showUpgradePopup() override { ++asked; }
    int asked = 0;
};

// A tablet screen with a banner manager whose configuration comes from the loopback
// server; loads finish only when a test says so.
class AdManagerTest : public MobileConfigFixture {
protected:
    void SetUp() override {
        MobileConfigFixture::SetUp();
        // Points configuration fetches at the loopback server.
        qputenv(DeploymentSettings::kConfigServerBaseAddressVariable,
                m_server.address("/mobileconfig").toUtf8());
        // In manual mode a banner load finishes only when a test calls finishLoading.
        AdBannerView::setMode(AdBannerView::Mode::Manual);
        ui::Device::current().setProfile(ui::DeviceProfile::tablet());
        auto root = std::make_unique<UpgradeScreen>();
        m_screen = root.get();
        m_window.setRootViewController(std::move(root));
        m_window.makeKeyAndVisible();
        // Unless a test says otherwise, every fetch gets an empty object.
        m_server.answerWith({200, "{}"});
    }
    void TearDown() override {
        // The manager goes first, while the window and screen it refers to still exist. The
        // globals changed in SetUp or by the height tests are then put back.
        m_manager.reset();
        AdBannerView::setMode(AdBannerView::Mode::Automatic);
        qunsetenv(DeploymentSettings::kConfigServerBaseAddressVariable);
        ui::Application::shared().setControllerOrientation(InterfaceOrientation::Portrait);
        MobileConfigFixture::TearDown();
    }

    // Serves `json` to every fetch and caches it, as an earlier launch would have.
    void configure(const QByteArray& json) { fetchAnswer(json); }
    // The launch count is stored before construction so the manager sees it. The draw lambda reads
    // m_draw each time it is called, so a test may change m_draw later, as the turns test does.
    void create(int launchCount, int draw = 99) {
        SettingsManager::setSettingWithInt(launchCountForVersionKey(), launchCount);
        m_manager =
            std::make_unique<OstrellAdManager>(m_screen, &m_delegate, [this] { return m_draw; });
        m_draw = draw;
        m_manager->setLocation(1);
        settleFetch();
    }
    void settleFetch() {
        ASSERT_TRUE(
            EventPump::runUntil([this] { return !m_manager->mobileConfig()->isFetching(); }));
    }
    // Moves the fixture clock forward, then runs the tasks pending on the main run loop so timers
    // that are now due fire.
    void run(double seconds) {
        m_clock.advance(seconds);
        RunLoop::main().runPending();
    }
    void load() { m_manager->bannerView()->finishLoading(true); }
    void fail() { m_manager->bannerView()->finishLoading(false); }
    [[nodiscard]] QPointF wrapperCentre() const { return m_manager->getAdView()->center(); }

    ui::Window m_window{QRectF(0, 0, 768, 1024)};
    UpgradeScreen* m_screen = nullptr;
    RecordingAdDelegate m_delegate;
    std::unique_ptr<OstrellAdManager> m_manager;
    int m_draw = 99;
};

// atCreation and afterAnswer are the expected isRequestingAds before and after the fetch settles.
struct LaunchCase {
    const char* name;
    const char* cached; // configuration an earlier launch left, or none
    const char* answer; // this launch's answer
    int launchCount;
    bool atCreation;
    bool afterAnswer;
};

class AdManagerLaunchTest : public AdManagerTest,
                            public ::testing::WithParamInterface<LaunchCase> {};

// Ads start only when the launch count is above the limit. With no limit, launch 1 waits for the
// answer and launch 2 loads at once. A cached limit of 3 blocks launch 3 and allows launch 4. An
// answer of 5 blocks launch 1, and "2 launches" reads as 2, so launch 2 is blocked.
TEST_P(AdManagerLaunchTest, LoadsOnlyOnceLaunchedOftenEnough) {
    const LaunchCase& c = GetParam();
    if (c.cached)
        configure(c.cached);
    m_server.answerWith({200, c.answer});
    SettingsManager::setSettingWithInt(launchCountForVersionKey(), c.launchCount);
    // Built directly rather than through create so the state before the fetch settles can be
    // checked.
    m_manager = std::make_unique<OstrellAdManager>(m_screen, &m_delegate);
    EXPECT_EQ(m_manager->isRequestingAds(), c.atCreation);
    settleFetch();
    EXPECT_EQ(m_manager->isRequestingAds(), c.afterAnswer);
    EXPECT_EQ(m_manager->bannerView()->isLoading(), c.afterAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdManagerLaunchTest,
    ::testing::Values(LaunchCase{"FirstLaunchWaitsForTheAnswer", nullptr, "{}", 1, false, true},
                      LaunchCase{"SecondLaunchLoadsAtOnce", nullptr, "{}", 2, true, true},
                      LaunchCase{"ConfiguredThreeAtThree", R"({"launchesBeforeAds":3})",
                                 R"({"launchesBeforeAds":3})", 3, false, false},
                      LaunchCase{"ConfiguredThreeAtFour", R"({"launchesBeforeAds":3})",
                                 R"({"launchesBeforeAds":3})", 4, true, true},
                      LaunchCase{"AnswerRaisesTheLimit", nullptr, R"({"launchesBeforeAds":5})", 1,
                                 false, false},
                      LaunchCase{"TextLimitReadsItsNumber", R"({"launchesBeforeAds":"2 launches"})",
                                 R"({"launchesBeforeAds":"2 launches"})", 2, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A 728 by 90 banner centred in the 768-wide window and resting on its bottom has its centre at
// (384, 1024 - 45), that is (384, 979).
TEST_F(AdManagerTest, LoadSlidesTheBannerInAtTheBottomAndReportsItsSize) {
    configure(R"({"showAdHideButtonChance":100,"showRemoveAdButtonChance":100})");
    create(5);
    EXPECT_TRUE(m_manager->getAdView()->isHidden());
    load();
    EXPECT_TRUE(m_manager->bannerIsVisible());
    EXPECT_FALSE(m_manager->getAdView()->isHidden());
    EXPECT_EQ(wrapperCentre(), QPointF(384, 1024 - 45));
    ASSERT_EQ(m_delegate.shown.size(), 1u);
    EXPECT_EQ(m_delegate.shown[0].first, QSizeF(728, 90));
    ASSERT_NE(m_manager->hideAdButton(), nullptr);
    EXPECT_GT(m_manager->hideAdButton()->frame().height(), 0.0);
    EXPECT_EQ(m_delegate.shown[0].second, m_manager->hideAdButton()->frame().height())
        << "the screen hears of the banner with the buttons that come with it";
}

// The first failure comes before any banner has shown. After a real load, a failure moves the
// wrapper just below the window (centre y 1069). The report comes between 0.9 and 1.1 seconds
// later.
TEST_F(AdManagerTest, FailedLoadHidesAndReportsASecondLater) {
    create(5);
    fail();
    EXPECT_EQ(m_delegate.hidden, 0) << "a failure with no banner shown is ignored";
    load();
    fail();
    EXPECT_FALSE(m_manager->bannerIsVisible());
    EXPECT_TRUE(m_manager->getAdView()->isHidden());
    EXPECT_EQ(wrapperCentre(), QPointF(384, 1024 + 45));
    run(0.9);
    EXPECT_EQ(m_delegate.hidden, 0);
    run(0.2);
    EXPECT_EQ(m_delegate.hidden, 1);
}

// A load 0.5 seconds after the failure cancels the pending report, and none arrives even 2 seconds
// on.
TEST_F(AdManagerTest, LoadWithinASecondOfAFailureCancelsTheReport) {
    create(5);
    load();
    fail();
    run(0.5);
    load();
    run(2.0);
    EXPECT_EQ(m_delegate.hidden, 0);
    EXPECT_TRUE(m_manager->bannerIsVisible());
}

// Tapping hide stops automatic refresh but leaves bannerIsVisible true. Refresh resumes between
// 4.9 and 5.1 seconds, matching the configured 5, and the delegate is never told.
TEST_F(AdManagerTest, HideAdHidesForTheConfiguredSecondsWithoutTellingTheScreen) {
    configure(R"({"secondsToHideAds":5,"showAdHideButtonChance":100})");
    create(5);
    load();
    ASSERT_NE(m_manager->hideAdButton(), nullptr);
    m_manager->hideAdButton()->sendActionsForControlEvent(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(m_manager->getAdView()->isHidden());
    EXPECT_FALSE(m_manager->bannerView()->refreshesAutomatically());
    EXPECT_TRUE(m_manager->bannerIsVisible());
    run(4.9);
    EXPECT_FALSE(m_manager->bannerView()->refreshesAutomatically());
    run(0.2);
    EXPECT_TRUE(m_manager->bannerView()->refreshesAutomatically());
    EXPECT_EQ(m_delegate.hidden, 0);
}

struct ChanceCase {
    const char* name;
    const char* config;
    int draw;
    bool shown;
};

class AdManagerChanceTest : public AdManagerTest,
                            public ::testing::WithParamInterface<ChanceCase> {};

// A button shows when the draw is at most its chance. An absent or text chance counts as 0, so
// only draw 0 shows. A chance of 50 shows on 50 but not on 51.
TEST_P(AdManagerChanceTest, ButtonsShowWhenTheDrawIsWithinTheChance) {
    configure(GetParam().config);
    create(5, GetParam().draw);
    load();
    EXPECT_EQ(m_manager->hideAdButton() != nullptr, GetParam().shown);
    EXPECT_EQ(m_manager->removeAdButton() != nullptr, GetParam().shown);
    if (!GetParam().shown)
        return;
    // Directly above the banner's top corners, remove at the left and hide at the right.
    const QRectF banner(384 - 364, 1024 - 90, 728, 90);
    const QRectF remove = m_manager->removeAdButton()->frame();
    const QRectF hide = m_manager->hideAdButton()->frame();
    EXPECT_DOUBLE_EQ(remove.left(), banner.left());
    EXPECT_DOUBLE_EQ(remove.bottom(), banner.top());
    EXPECT_DOUBLE_EQ(hide.right(), banner.right());
    EXPECT_DOUBLE_EQ(hide.bottom(), banner.top());
    m_manager->removeAdButton()->sendActionsForControlEvent(ui::ControlEvent::TouchUpInside);
    // The remove button asks the root screen for the upgrade popup.
    EXPECT_EQ(m_screen->asked, 1);
}

// A button on screen moves with the banner on every turn and resize, even when the draw
// after the turn does not show it again; in a window narrower than the banner the banner
// is scaled down to the window's width, its buttons with it.
TEST_F(AdManagerTest, TheButtonsFollowTheBannerThroughTurnsAndNarrowWindows) {
    configure(R"({"showRemoveAdButtonChance": 50, "showAdHideButtonChance": 50})");
    create(5, 0);
    load();
    run(1.0);
    ASSERT_NE(m_manager->removeAdButton(), nullptr);
    m_draw = 99;
    // Landscape 1024 wide puts the banner at 148 to 876. At 700 wide the banner is wider than the
    // window: (700 - 728) / 2 is below 0, so it spans 0 to 700. Portrait returns to 20 to 748.
    for (const QSizeF size : {QSizeF(1024, 768), QSizeF(700, 768), QSizeF(768, 1024)}) {
        // The orientation is taken before the transition so didRotate hears the old one.
        const InterfaceOrientation before = m_screen->interfaceOrientation();
        const InterfaceOrientation turned =
            size.width() > size.height() ? InterfaceOrientation::LandscapeLeft
                                         : InterfaceOrientation::Portrait;
        m_window.transitionToSize(size, turned, 0);
        // The rotation callbacks are sent by hand, willAnimate first and then didRotate.
        m_manager->willAnimateRotationToInterfaceOrientationDuration(turned, 0);
        m_manager->didRotateFromInterfaceOrientation(before);
        // Gives any layout scheduled after the turn a second to run.
        run(1.0);
        const ui::View* wrapper = m_manager->getAdView();
        const QRectF banner = wrapper->frame();
        const QRectF remove = m_manager->removeAdButton()->frame();
        const QRectF hide = m_manager->hideAdButton()->frame();
        EXPECT_NEAR(banner.left(), std::max(0.0, (size.width() - 728) / 2), 0.01);
        EXPECT_NEAR(banner.right(), std::min(size.width(), (size.width() + 728) / 2), 0.01);
        EXPECT_NEAR(banner.bottom(), size.height(), 0.01);
        EXPECT_NEAR(remove.left(), banner.left(), 0.01);
        EXPECT_NEAR(remove.bottom(), banner.top(), 0.01);
        EXPECT_NEAR(hide.right(), banner.right(), 0.01);
        EXPECT_NEAR(hide.bottom(), banner.top(), 0.01);
    }
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(const QColor& colour) {
    const auto channel = [](double c) {
        // Linearises one sRGB channel in the range 0 to 1.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Adding 0.05 keeps the ratio finite for black, and the result runs from 1 to 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The buttons stand over the background texture, light or dark: they bring an opaque
// plate of their own that their text stands out from.
TEST_F(AdManagerTest, TheButtonsCanBeReadOnAnyBackground) {
    configure(R"({"showRemoveAdButtonChance":100,"showAdHideButtonChance":100})");
    create(5, 0);
    load();
    for (ui::Button* button : {m_manager->removeAdButton(), m_manager->hideAdButton()}) {
        ASSERT_NE(button, nullptr);
        const QColor plate = button->backgroundColor();
        EXPECT_EQ(plate.alpha(), 255) << "no texture shows through";
        // 4.5 is the guidelines' minimum ratio for normal-size text.
        EXPECT_GE(contrast(button->titleColorForState(ui::ControlState::Normal), plate), 4.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdManagerChanceTest,
    ::testing::Values(
        ChanceCase{"AbsentChanceShowsOnDrawZero", "{}", 0, true},
        ChanceCase{"AbsentChanceHidesOnDrawOne", "{}", 1, false},
        ChanceCase{"FiftyIncludesFifty",
                   R"({"showRemoveAdButtonChance":50,"showAdHideButtonChance":50})", 50, true},
        ChanceCase{"FiftyExcludesFiftyOne",
                   R"({"showRemoveAdButtonChance":50,"showAdHideButtonChance":50})", 51, false},
        ChanceCase{"HundredAlways",
                   R"({"showRemoveAdButtonChance":100,"showAdHideButtonChance":100})", 99, true},
        ChanceCase{"TextChanceIsZero",
                   R"({"showRemoveAdButtonChance":"often","showAdHideButtonChance":"often"})", 1,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeightCase {
    const char* name;
    const char* config;
    InterfaceOrientation orientation;
    float scale;
};

class AdManagerHeightTest : public AdManagerTest,
                            public ::testing::WithParamInterface<HeightCase> {};

// The scale is the limit for the current orientation's tablet entry divided by 90. Landscape 50
// gives 50/90, about 0.556. Portrait "45pt" reads as 45 and gives 0.5, so the banner is 364 by 45
// with its centre y at 1024 - 22.5. Limits of 90 or more, negative or non-numeric limits, and a
// portrait limit in landscape all leave the scale at 1.
TEST_P(AdManagerHeightTest, BannerIsScaledDownToTheLimitOfTheOrientation) {
    const bool landscape = ui::isLandscape(GetParam().orientation);
    ui::Application::shared().setControllerOrientation(GetParam().orientation);
    // The window is not turned here, so the screen's frame is set to match the orientation.
    m_screen->view()->setFrame(landscape ? QRectF(0, 0, 1024, 768) : QRectF(0, 0, 768, 1024));
    configure(GetParam().config);
    create(5);
    load();
    EXPECT_FLOAT_EQ(m_manager->getAdScale(), GetParam().scale);
    const QSizeF expected = QSizeF(728, 90) * GetParam().scale;
    EXPECT_NEAR(m_manager->currentAdSize().width(), expected.width(), 1e-3);
    EXPECT_NEAR(m_manager->currentAdSize().height(), expected.height(), 1e-3);
    // The last size reported to the delegate is the scaled one.
    EXPECT_EQ(m_delegate.shown.back().first, m_manager->currentAdSize());
    const double bottom = landscape ? 768 : 1024;
    EXPECT_NEAR(wrapperCentre().y(), bottom - expected.height() / 2, 1e-3)
        << "the scaled banner sits on the bottom edge";
}

constexpr auto kLandscape = InterfaceOrientation::LandscapeLeft;
constexpr auto kPortrait = InterfaceOrientation::Portrait;

INSTANTIATE_TEST_SUITE_P(
    Table, AdManagerHeightTest,
    ::testing::Values(
        HeightCase{"Landscape50", R"({"maxadheight":{"tablet":{"landscape":50}}})", kLandscape,
                   50.0f / 90.0f},
        HeightCase{"Landscape100LeavesIt", R"({"maxadheight":{"tablet":{"landscape":100}}})",
                   kLandscape, 1.0f},
        HeightCase{"PortraitLimitIgnoredInLandscape",
                   R"({"maxadheight":{"tablet":{"portrait":45}}})", kLandscape, 1.0f},
        HeightCase{"PortraitTextLimit", R"({"maxadheight":{"tablet":{"portrait":"45pt"}}})",
                   kPortrait, 0.5f},
        HeightCase{"NegativeMeansNoLimit", R"({"maxadheight":{"tablet":{"portrait":-45}}})",
                   kPortrait, 1.0f},
        HeightCase{"HugeLeavesIt", R"({"maxadheight":{"tablet":{"portrait":1e300}}})", kPortrait,
                   1.0f},
        HeightCase{"WordMeansNoLimit", R"({"maxadheight":{"tablet":{"portrait":"big"}}})",
                   kPortrait, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A negative and an oversized hide time both fall back to a default that ends between 89 and 91
// seconds. Each pass builds a fresh manager through create. The hide is started directly instead
// of through the button.
TEST_F(AdManagerTest, UnusableHideTimesGiveTheDefault) {
    for (const char* config : {R"({"secondsToHideAds":-5})", R"({"secondsToHideAds":1e12})"}) {
        configure(config);
        create(5);
        load();
        m_manager->temporarilyHideAdView();
        run(89);
        EXPECT_FALSE(m_manager->bannerView()->refreshesAutomatically()) << config;
        run(2);
        EXPECT_TRUE(m_manager->bannerView()->refreshesAutomatically()) << config;
    }
}

} // namespace
