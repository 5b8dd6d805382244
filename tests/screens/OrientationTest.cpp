/*
 * Checks the tablet's orientation rules. A fresh install is landscape-only until a delay after the
 * screen first appears, and a stored permission decides after that. The tests also cover how the
 * panels, the ad banner and the analytics screen views follow each rotation, and when the keyboard
 * is handed back to the listener after a rotation or after closing a panel. turnTo sets the device
 * orientation, asks the window to follow it, and runs the clock through the rotation. shown reads
 * the orientation actually taken from the status bar.
 */
#include "ScreenFixture.h"

#include <PaintingView.h>

#include "RecordingAnalyticsTracker.h"

#include <Device.h>
#include <OrientationRules.h>
#include <OstrellAdManager.h>
#include <ViewTab.h>

namespace {

using ui::DeviceOrientation;
using ui::InterfaceOrientation;

// The calculator on the tablet, turned by the device as the window host turns it.
class OrientationTest : public ScreenFixture {
protected:
    void turnTo(InterfaceOrientation o) {
        ui::Device::current().setOrientation(ui::deviceOrientationForInterface(o));
        m_delegate->window().attemptRotationToDeviceOrientation();
        // Without this advance the rotation's end work would not run; one test below relies on
        // hooks firing only at that point.
        m_clock.advance(ui::Window::rotationDuration);
    }

    [[nodiscard]] static InterfaceOrientation shown() {
        return ui::Application::shared().statusBarOrientation();
    }
};

struct PermissionCase {
    const char* name;
    InterfaceOrientation current;
    InterfaceOrientation requested;
    // Stored before launch; zero means a fresh install, and any non-zero value counts as
    // permission.
    int allowPortrait; // stored before the launch
    // Measured from the clock time right after launch, not from the end of any turn to the
    // starting orientation.
    double elapsed;    // seconds since the screen appeared
    bool allowed;
};

class OrientationPermissionTest : public OrientationTest,
                                  public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(OrientationPermissionTest, ARotationIsTakenOnlyWhenAllowed) {
    const PermissionCase& c = GetParam();
    SettingsManager::setSettingWithInt(AllowPortraitKey, c.allowPortrait);
    launch();
    const double appeared = m_clock.now();
    // The launch may already show the starting orientation; turning again would spend rotation
    // time for nothing.
    if (shown() != c.current)
        turnTo(c.current);
    ASSERT_EQ(shown(), c.current);
    // Moves the clock so exactly c.elapsed seconds separate the appearance from the request,
    // counting whatever time the optional turn used.
    m_clock.advance(appeared + c.elapsed - m_clock.now());
    // Kept so a refused rotation can be shown to leave the window's bounds untouched.
    const QSizeF before = m_delegate->window().bounds().size();
    // The screen's answer is checked first, then the turn itself must agree with it.
    EXPECT_EQ(screen().shouldAutorotateToInterfaceOrientation(c.requested), c.allowed);

    turnTo(c.requested);

    EXPECT_EQ(shown(), c.allowed ? c.requested : c.current);
    EXPECT_EQ(screen().interfaceOrientation(), shown());
    EXPECT_EQ(m_delegate->window().bounds().size(),
              c.allowed ? ui::Window::fullSize(c.requested) : before);
}

constexpr auto kPortrait = InterfaceOrientation::Portrait;
constexpr auto kUpsideDown = InterfaceOrientation::PortraitUpsideDown;
constexpr auto kLeft = InterfaceOrientation::LandscapeLeft;
constexpr auto kRight = InterfaceOrientation::LandscapeRight;

// The delay boundary sits between 1.99 and 2.0 seconds. A turn between the two landscapes is
// allowed even on a fresh install. A stored non-zero permission allows every orientation from the
// start.
INSTANTIATE_TEST_SUITE_P(
    Table, OrientationPermissionTest,
    ::testing::Values(
        PermissionCase{"FreshInstallRefusesPortrait", kRight, kPortrait, 0, 0, false},
        PermissionCase{"StillRefusedJustBeforeTheDelay", kRight, kPortrait, 0, 1.99, false},
        PermissionCase{"AllowedOnceTheDelayHasPassed", kRight, kPortrait, 0, 2.0, true},
        PermissionCase{"UpsideDownAllowedAfterTheDelay", kRight, kUpsideDown, 0, 2.5, true},
        PermissionCase{"UpsideDownRefusedBeforeIt", kLeft, kUpsideDown, 0, 1.0, false},
        PermissionCase{"FreshInstallTurnsBetweenLandscapes", kRight, kLeft, 0, 0, true},
        PermissionCase{"StoredPermissionAllowsPortraitAtOnce", kRight, kPortrait, 1, 0, true},
        PermissionCase{"AnyNonZeroValueAllows", kLeft, kUpsideDown, 7, 0, true},
        PermissionCase{"PortraitTurnsToLandscape", kPortrait, kLeft, 1, 0, true},
        PermissionCase{"PortraitTurnsUpsideDown", kPortrait, kUpsideDown, 1, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrientationTest, AFreshInstallIsLandscapeOnlyUntilTwoSecondsAfterTheFirstAppearance) {
    SettingsManager::setSettingWithInt(AllowPortraitKey, 0);
    launch();
    EXPECT_TRUE(ui::isLandscape(shown())) << "the launch turns to a landscape orientation";
    EXPECT_EQ(screen().supportedInterfaceOrientations(), ui::orientationMaskLandscape);
    // Stops 0.01 seconds short of the delay, so the mask must still be landscape; the next 0.01
    // reaches it exactly.
    m_clock.advance(OrientationRules::portraitDelay - 0.01);
    EXPECT_EQ(screen().supportedInterfaceOrientations(), ui::orientationMaskLandscape);
    m_clock.advance(0.01);
    EXPECT_EQ(screen().supportedInterfaceOrientations(), ui::orientationMaskAll);
    // Reaching the delay also stores the permission, which is what lets the next launch skip the
    // wait.
    EXPECT_EQ(SettingsManager::getIntForSetting(AllowPortraitKey), 1);

    // Relaunches without resetting the setting, so the stored 1 from the delay is what this launch
    // reads.
    launch();
    EXPECT_EQ(screen().supportedInterfaceOrientations(), ui::orientationMaskAll)
        << "later launches allow portrait from the start";
}

struct PanelCase {
    const char* name;
    bool notesOpen;
    bool logOpen;
};

class RotationTest : public OrientationTest, public ::testing::WithParamInterface<PanelCase> {
protected:
    // The panels' centres: open at the maximum x, closed at the minimum.
    void expectPanels(bool notesOpen, bool logOpen) const {
        // Both panels share the same open and closed centres, so one pair of values serves both.
        EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), notesOpen ? 138 : -138);
        EXPECT_DOUBLE_EQ(outlets().vLog->center().x(), logOpen ? 138 : -138);
    }
    void expectStored() const {
        EXPECT_EQ(SettingsManager::getBoolForSetting(NotesTabLocationKey), GetParam().notesOpen);
        EXPECT_EQ(SettingsManager::getBoolForSetting(LogTabLocationKey), GetParam().logOpen);
    }
    [[nodiscard]] QPointF banner() const { return screen().adManager()->getAdView()->center(); }

    // Records the screen view names the screen reports once it is installed as the default
    // tracker.
    RecordingAnalyticsTracker m_tracker;
};

TEST_P(RotationTest, PanelsBannerAndScreenViewFollowEachRotation) {
    SettingsManager::setSettingWithBool(NotesTabLocationKey, GetParam().notesOpen);
    SettingsManager::setSettingWithBool(LogTabLocationKey, GetParam().logOpen);
    launch();
    launch(); // launched often enough for the banner
    // The banner is told its load succeeded, and a second passes so its placement is settled
    // before the checks.
    screen().adManager()->bannerView()->finishLoading(true);
    m_clock.advance(1);
    AnalyticsTracker::setDefaultTracker(&m_tracker); // after the launch's own tracker
    // Before the first turn both panels sit at the closed centre whatever is stored.
    expectPanels(false, false);

    turnTo(kRight);
    expectPanels(GetParam().notesOpen, GetParam().logOpen);
    expectStored();
    EXPECT_EQ(banner(), QPointF(512, 768 - 45));
    // The banner view itself is told the orientation the screen turned to.
    EXPECT_EQ(screen().adManager()->bannerView()->orientation(), kRight);
    EXPECT_EQ(m_tracker.screenViews, std::vector<QString>{"CalculatorViewLandscape"});

    turnTo(kPortrait);
    expectPanels(false, false);
    // Portrait closes both panels on screen but leaves the stored open or closed choice alone,
    // which is why the later landscape turn reopens them.
    expectStored();
    EXPECT_EQ(banner(), QPointF(384, 1024 - 45));
    EXPECT_EQ(m_tracker.screenViews,
              (std::vector<QString>{"CalculatorViewLandscape", "CalculatorViewPortrait"}));

    turnTo(kLeft);
    expectPanels(GetParam().notesOpen, GetParam().logOpen);
    // Each rotation adds exactly one screen view, whichever way it turns.
    EXPECT_EQ(m_tracker.screenViews.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Ends, RotationTest,
                         ::testing::Values(PanelCase{"NotesOpenLogClosed", true, false},
                                           PanelCase{"NotesClosedLogOpen", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrientationTest, ADeviceLyingFaceUpDuringASizeTransitionCountsAsLandscape) {
    SettingsManager::setSettingWithBool(NotesTabLocationKey, true);
    launch();
    m_clock.advance(1);
    // Right after launch the notes are at the closed centre although they are stored as open.
    EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), -138);

    // FaceUp says nothing about portrait or landscape; the test expects the screen to treat it as
    // landscape and open the notes, though the size transition asks for portrait.
    ui::Device::current().setOrientation(DeviceOrientation::FaceUp);
    m_delegate->window().transitionToSize({700, 1024}, kPortrait, 0);
    m_clock.advance(1);
    EXPECT_EQ(shown(), kPortrait);
    EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), 138);
}

TEST_F(OrientationTest, ARotationShowsTheKeypadInUseAndGivesTheKeyboardBackToTheListener) {
    std::vector<std::string> calls;
    // The plain screen: the tablet would choose the landscape keypad itself.
    launch(std::make_unique<CalculatorViewController>(std::make_unique<TabletInterface>()));
    // The first hook records a wish to listen for the keyboard, the second a move of the keypad.
    screen().setKeyboardEntryHooks(
        {[&] { calls.emplace_back("listen"); }, [&] { calls.emplace_back("move"); }});
    screen().setCurrentCalculator(outlets().vStdCalculator);
    ui::Device::current().setOrientation(DeviceOrientation::LandscapeLeft);
    m_delegate->window().attemptRotationToDeviceOrientation();
    EXPECT_TRUE(calls.empty()) << "only once the rotation has ended";

    m_clock.advance(ui::Window::rotationDuration);
    EXPECT_FALSE(outlets().vStdCalculator->isHidden());
    EXPECT_TRUE(outlets().vSciCalculator->isHidden());
    // The move is reported before the listen, and only the keypad chosen before the turn is
    // visible.
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "listen"}));
}

TEST_F(OrientationTest, ClosingTheNotesStopsTheirTouchesAndHandsTheKeyboardBackLater) {
    int listens = 0;
    launch();
    // Only the listen hook is given; the move hook is left empty.
    screen().setKeyboardEntryHooks({[&] { ++listens; }, {}});
    ui::View* painting = outlets().vNotesPainting;
    ASSERT_NE(painting, nullptr);

    // Moving the notes to their open position enables touches on the panel and on the painting
    // inside it.
    screen().viewMovedToMaxX(outlets().vNotes);
    EXPECT_TRUE(outlets().vNotes->isUserInteractionEnabled());
    EXPECT_TRUE(painting->isUserInteractionEnabled());
    screen().viewMovedToMinX(outlets().vLog);
    // Closing the log must not hand the keyboard back, even after the clock has run what is due.
    m_clock.advance(0);
    EXPECT_EQ(listens, 0) << "only the notes give the keyboard back";

    screen().viewMovedToMinX(outlets().vNotes);
    EXPECT_FALSE(outlets().vNotes->isUserInteractionEnabled());
    EXPECT_FALSE(painting->isUserInteractionEnabled());
    // Closing also stores the notes as closed for the next launch.
    EXPECT_FALSE(SettingsManager::getBoolForSetting(NotesTabLocationKey));
    EXPECT_EQ(listens, 0) << "not while the tab is still reporting";
    // The keyboard is handed back on the next clock step, after the tab has finished reporting its
    // move.
    m_clock.advance(0);
    EXPECT_EQ(listens, 1);
}

} // namespace
