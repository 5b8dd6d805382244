// The tablet screen: which calculator shows, the swipes that change it, the answers to the
// settings, the settings popover and hint, rotations and the organiser on large screens.
#include "ScreenFixture.h"

#include "RecordingAnalyticsTracker.h"

#include <Calculator.h>
#include <CompactScreenSwitch.h>
#include <CompactViewController.h>
#include <Device.h>
#include <ImageView.h>
#include <KeyboardEntry.h>
#include <OffscreenRenderer.h>
#include <PopoverController.h>
#include <PopoverEditLogEntry.h>
#include <PopoverSettingsViewController.h>
#include <RunLoop.h>
#include <SettingsHint.h>
#include <TabletTheme.h>
#include <ThrobberViewController.h>
#include <TutorialViewController.h>

#include <functional>

namespace {

using ui::InterfaceOrientation;
using Event = RecordingAnalyticsTracker::Event;

// Fixture for the tablet screen: ScreenFixture supplies the launch, taps, key presses and outlets,
// and this class adds orientation-aware launching, rotation, vertical swipes and a recording
// analytics tracker that is attached only once launch is over.
class TabletScreenTest : public ScreenFixture {
protected:
    void TearDown() override {
        // The default tracker points at this fixture's own member, so it is cleared before the
        // base teardown; otherwise it would keep the address of a tracker that is about to be
        // destroyed.
        AnalyticsTracker::setDefaultTracker(nullptr);
        ScreenFixture::TearDown();
    }

    // Launched in portrait, turned to `orientation`, with every entrance and slide ended.
    void launchIn(InterfaceOrientation orientation) {
        // Every launch starts in portrait; only a landscape target is then rotated, so
        // PortraitUpsideDown stays in plain portrait here.
        launch();
        // The rotation has a duration of 0, so the one-second advance below covers both the
        // entrance and the calculator slide that the rotation starts.
        if (ui::isLandscape(orientation))
            rotate(orientation, 0);
        m_clock.advance(1.0);
        // Attached last, so the events from launch and rotation never reach m_tracker and each
        // test compares only the events its own actions cause.
        AnalyticsTracker::setDefaultTracker(&m_tracker);
    }

    void rotate(InterfaceOrientation orientation, double duration) {
        // Window size and orientation change together; `duration` is the length of the transition
        // animation, and 0 makes it immediate.
        window().transitionToSize(ui::Window::fullSize(orientation), orientation, duration);
        // Advancing by zero lets work that is due at the current time run without letting any of
        // the animation's time pass.
        m_clock.advance(0);
    }

    // A quick vertical stroke of 120 points from a point of the window.
    void swipe(QPointF from, double dy) {
        // The stroke lasts 0.08 s: four moves 0.02 s apart, each a quarter further. For dy = -120
        // the moves reach -30, -60, -90 and -120.
        window().sendTouch(ui::TouchPhase::Began, from, m_clock.now());
        for (int step = 1; step <= 4; ++step) {
            m_clock.advance(0.02);
            window().sendTouch(ui::TouchPhase::Moved, from + QPointF(0, dy * step / 4),
                               m_clock.now());
        }
        // Ended is sent at the last move's point and time, with no pause, so the stroke still
        // reads as quick.
        window().sendTouch(ui::TouchPhase::Ended, from + QPointF(0, dy), m_clock.now());
        m_clock.advance(0);
    }

    // A point of the shown calculator's centre line, `dy` points below its top edge (above
    // it when negative), or below its bottom edge with `fromBottom`.
    [[nodiscard]] QPointF besideShown(double dy, bool fromBottom = false) const {
        // Measured from the calculator shown at call time, so the point follows whichever
        // calculator is current and wherever it sits.
        ui::View* shown = tablet().currentCalculator();
        const QRectF b = shown->bounds();
        // Example: besideShown(-50) gives the centre x and the top edge minus 50; besideShown(250,
        // true) gives the bottom edge plus 250. Both are in the calculator's own coordinates until
        // the conversion below.
        const QPointF local(b.center().x(), (fromBottom ? b.bottom() : b.top()) + dy);
        return shown->convertPointToView(local, nullptr);
    }

    [[nodiscard]] ui::Window& window() const { return m_delegate->window(); }
    // Dereferences the settings popover pointer without a check, so it is only used after the
    // tablet has created its popover.
    [[nodiscard]] ui::PopoverController& popover() const { return *tablet().settingsPopover(); }

    RecordingAnalyticsTracker m_tracker;
};

// ---- Swipes -------------------------------------------------------------------------

enum class Start { Inside, Above50, Above150, Below250 };

// One swipe scenario: the orientation, the mode stored before launch, the stroke, where it starts
// relative to the shown calculator, and whether it should switch calculators.
struct SwipeCase {
    const char* name;
    InterfaceOrientation orientation;
    // 0 shows the standard calculator and 1 the scientific one, as the assertion in the test
    // checks.
    int modeBefore; // of the orientation's mode key
    double dy;      // negative: up
    Start start;
    // True when the swipe must toggle the mode; false when nothing may change.
    bool accepted;
};

class SwipeTest : public TabletScreenTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, ChangesTheOrientationsCalculatorWithinTheZones) {
    const SwipeCase& c = GetParam();
    const bool landscape = ui::isLandscape(c.orientation);
    const SettingKey& key = landscape ? LandscapeModeKey : PortraitModeKey;
    // Stored before launch, so the first calculator shown already reflects it.
    SettingsManager::setSettingWithInt(key, c.modeBefore);
    launchIn(c.orientation);
    ui::View* before = tablet().currentCalculator();
    ASSERT_EQ(before, c.modeBefore ? outlets().vSciCalculator : outlets().vStdCalculator);
    // The resting centre is taken before the swipe; the new calculator must end exactly there.
    const QPointF rest = tablet().calculatorCenter();

    // Inside starts at half the height below the top edge, which is the calculator's centre. The
    // other cases start outside the calculator: 50 or 150 above its top edge, or 250 below its
    // bottom edge.
    const QPointF from = c.start == Start::Inside     ? besideShown(before->bounds().height() / 2)
                         : c.start == Start::Above50  ? besideShown(-50)
                         : c.start == Start::Above150 ? besideShown(-150)
                                                      : besideShown(250, true);
    swipe(from, c.dy);
    // The swipe is followed by a full slide duration, so both calculators have finished moving
    // before anything is checked.
    m_clock.advance(iPadViewController::slideDuration);

    // An accepted swipe flips 0 and 1; a rejected one leaves the stored mode as it was.
    const int mode = c.accepted ? 1 - c.modeBefore : c.modeBefore;
    EXPECT_EQ(SettingsManager::getIntForSetting(key), mode);
    ui::View* shown = mode ? outlets().vSciCalculator : outlets().vStdCalculator;
    EXPECT_EQ(tablet().currentCalculator(), shown);
    EXPECT_EQ(shown->center(), rest);
    // The calculator that ends up shown is checked both for being at rest and for being visible.
    EXPECT_FALSE(shown->isHidden());
    if (!c.accepted)
        return;
    // Up: the old one leaves at the top; down: at the bottom.
    const double away = before->frame().height() + iPadViewController::offscreenDistance;
    // The y offset takes the stroke's sign: dy = -120 puts the old calculator at rest minus
    // `away`, and dy = 120 at rest plus `away`.
    EXPECT_EQ(before->center(), rest + QPointF(0, c.dy < 0 ? -away : away));
}

// The pair of landscape cases shows that a start 50 points above the calculator is accepted while
// a start 150 points above is refused. The portrait case shows that a start 250 points below is
// accepted. Each case's name is used as its test name.
INSTANTIATE_TEST_SUITE_P(
    Zones, SwipeTest,
    ::testing::Values(SwipeCase{"LandscapeUpInside", InterfaceOrientation::LandscapeLeft, 1, -120,
                                Start::Inside, true},
                      SwipeCase{"LandscapeDownInside", InterfaceOrientation::LandscapeLeft, 1, 120,
                                Start::Inside, true},
                      SwipeCase{"LandscapeFrom50Above", InterfaceOrientation::LandscapeLeft, 1, 120,
                                Start::Above50, true},
                      SwipeCase{"LandscapeFrom150Above", InterfaceOrientation::LandscapeLeft, 1,
                                -120, Start::Above150, false},
                      SwipeCase{"PortraitFrom250Below", InterfaceOrientation::Portrait, 0, -120,
                                Start::Below250, true},
                      SwipeCase{"PortraitDownToStandard", InterfaceOrientation::Portrait, 1, 120,
                                Start::Inside, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Setting changes ----------------------------------------------------------------

Event settingsEvent(const char* action, std::optional<const char*> label,
                    std::optional<std::int64_t> value = std::nullopt) {
    // Every event built here has the category "Settings". A missing label stays nullopt, which is
    // not the same as an empty label: the stitching case expects "" while the display event
    // expects none.
    return {QStringLiteral("Settings"), QString::fromUtf8(action),
            label ? std::optional<QString>(QString::fromUtf8(*label)) : std::nullopt, value};
}

// A setting change to make after launch, the exact list of events it must record, and a predicate
// on the tablet that checks the visible result.
struct SettingCase {
    const char* name;
    const SettingKey* key;
    int value;
    std::vector<Event> events;
    // What the change shows once it has run.
    std::function<bool(iPadViewController&)> shows;
};

class SettingChangeTest : public TabletScreenTest,
                          public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingChangeTest, ShowsTheChangeAndReportsIt) {
    const SettingCase& c = GetParam();
    launchIn(InterfaceOrientation::LandscapeLeft);
    // Changed only once launch is over, so the tracker sees just this change and the events it
    // triggers.
    SettingsManager::setSettingWithInt(*c.key, c.value);
    m_clock.advance(1.0);
    // The predicate runs before the events are compared, so anything it does, such as pressing
    // keys, must not add events either.
    EXPECT_TRUE(c.shows(tablet()));
    EXPECT_EQ(m_tracker.events, c.events);
}

bool showsImage(const ui::ImageView* view, const char* name) {
    const std::optional<ui::Image> expected = ui::Image::imageNamed(QString::fromLatin1(name));
    // Compares pixel data through qimage(). It is false when the view has no image or when the
    // named image cannot be loaded.
    return view->image() && expected && view->image()->qimage() == expected->qimage();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingChangeTest,
    ::testing::Values(
        SettingCase{"LandscapeMode",
                    &LandscapeModeKey,
                    0,
                    {settingsEvent("Landscape Calculator Changed", "Standard")},
                    [](iPadViewController& s) {
                        // In landscape, mode 0 selects the standard calculator.
                        return s.currentCalculator() == s.outlets().vStdCalculator;
                    }},
        // The landscape calculator is already right: nothing moves.
        SettingCase{"PortraitModeWhileLandscape",
                    &PortraitModeKey,
                    0,
                    {settingsEvent("Portrait Calculator Changed", "Standard")},
                    [](iPadViewController& s) {
                        // A portrait change made while the screen is in landscape is still
                        // recorded, but the scientific calculator stays shown and stays at its
                        // resting centre.
                        return s.currentCalculator() == s.outlets().vSciCalculator &&
                               s.outlets().vSciCalculator->center() == s.calculatorCenter();
                    }},
        SettingCase{"BackgroundTexture",
                    &BackgroundTextureKey,
                    5,
                    {settingsEvent("Background Texture Changed", "Cracked Stone", 5)},
                    [](iPadViewController& s) {
                        // Value 5 is recorded with the label "Cracked Stone" and the value 5, and
                        // the background must then show the matching image.
                        return showsImage(s.outlets().vBackground, "background-cracked-stone.jpg");
                    }},
        SettingCase{
            "Stitching",
            &ShowLeatherStitchingKey,
            0,
            {settingsEvent("Leather Stitching Changed", "")},
            [](iPadViewController& s) { return s.outlets().vOrganizerStitching->alpha() == 0.0; }},
        // Mocha leather brings its own texture; the overlay has gone once it is made.
        SettingCase{"LeatherColor",
                    &LeatherColorKey,
                    6,
                    {settingsEvent("Leather Color Changed", "Mocha", 6),
                     settingsEvent("Background Texture Changed", "Cracked Stone", 5)},
                    [](iPadViewController& s) {
                        // One change records two events, in order: the leather colour, then the
                        // texture change it causes. The current colour must be 6, and the throbber
                        // overlay must already be gone after the one-second wait.
                        return SettingsManager::getIntForSetting(CurrentLeatherColorKey) == 6 &&
                               s.throbber() == nullptr;
                    }},
        SettingCase{"AddSeparator",
                    &AddSeparatorKey,
                    0,
                    {},
                    [](iPadViewController& s) {
                        // Typing 1234 with the separator setting off must show it with no
                        // grouping. The expected list is empty, so neither the setting nor the key
                        // presses may record anything.
                        for (const char* digit : {"1", "2", "3", "4"})
                            s.pressWithInput(QString::fromLatin1(digit));
                        return s.outlets().displayLabel->text() == QStringLiteral("1234");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The settings popover, its buttons and the hint -----------------------------------

TEST_F(TabletScreenTest, TheRibbonOpensTheSettingsAndStopsTheHintForGood) {
    // With the settings marked as never opened, the hint starts cycling after launch.
    SettingsManager::setSettingWithBool(SettingsAccessedKey, false);
    launchIn(InterfaceOrientation::Portrait);
    ui::View* hint = outlets().vTouchMe;
    ASSERT_NE(hint, nullptr);
    // launchIn has already advanced 1 s, so the clock now stands exactly repeatInterval after
    // launch.
    m_clock.advance(SettingsHint::repeatInterval - 1.0); // 30 s after the entrance began
    EXPECT_FALSE(hint->isHidden());
    // The hint is hidden again once shownDuration has passed since it appeared.
    m_clock.advance(SettingsHint::shownDuration);
    EXPECT_TRUE(hint->isHidden());
    // This brings the clock to twice repeatInterval, when the hint comes back.
    m_clock.advance(SettingsHint::repeatInterval - SettingsHint::shownDuration);
    EXPECT_FALSE(hint->isHidden());

    tap(*outlets().bSettingsRibbon);
    EXPECT_TRUE(popover().isPopoverVisible());
    // The settings popover opens at 420 by 675.
    EXPECT_EQ(popover().popoverContentSize(), QSizeF(420, 675));
    EXPECT_TRUE(hint->isHidden());
    EXPECT_FALSE(tablet().settingsHint().isRunning());
    // Opening the settings stops the hint timer and stores the accessed flag, so the stop lasts
    // beyond this launch.
    EXPECT_TRUE(SettingsManager::getBoolForSetting(SettingsAccessedKey));
    EXPECT_EQ(m_tracker.events, std::vector<Event>{settingsEvent("Settings Displayed", {})});

    // A second launch reads the stored flag, and three whole intervals pass without the hint
    // showing or its timer running.
    launchIn(InterfaceOrientation::Portrait);
    m_clock.advance(3 * SettingsHint::repeatInterval);
    EXPECT_TRUE(outlets().vTouchMe->isHidden());
    EXPECT_FALSE(tablet().settingsHint().isRunning());
}

// A press of one popover button. `button` is the key passed to buttonPressedWithValue and may be
// null. neverShowUpgrade is stored before launch, and `closes` says whether the popover ends up
// hidden.
struct ButtonCase {
    const char* name;
    const SettingKey* button;
    bool neverShowUpgrade;
    bool closes;
    std::vector<Event> events;
};

class SettingsButtonTest : public TabletScreenTest,
                           public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SettingsButtonTest, ClosesThePopoverAndReports) {
    const ButtonCase& c = GetParam();
    SettingsManager::setSettingWithBool(NeverShowUpgradeKey, c.neverShowUpgrade);
    launchIn(InterfaceOrientation::LandscapeLeft);
    tap(*outlets().bSettingsRibbon);
    m_clock.advance(1.0);
    // Clears the "Settings Displayed" event from opening the popover, so only the press's own
    // events are compared.
    m_tracker.events.clear();
    SettingsManager::buttonPressedWithValue(c.button);
    m_clock.advance(1.0);
    EXPECT_EQ(popover().isPopoverVisible(), !c.closes);
    EXPECT_EQ(m_tracker.events, c.events);
}

// With NeverShowUpgrade set, the press with a null key leaves the popover open and records no
// event; without it, the same press closes the popover and records one.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SettingsButtonTest,
    ::testing::Values(
        ButtonCase{"ShowHelp", &ShowHelpKey, false, true, {settingsEvent("Show Tutorial", {})}},
        ButtonCase{
            "RemoveAds", &RemoveAdsKey, false, true, {settingsEvent("Download Paid Clicked", {})}},
        ButtonCase{"DisabledRow",
                   nullptr,
                   false,
                   true,
                   {settingsEvent("Disabled Upgrade Button Clicked", {})}},
        ButtonCase{"DisabledRowNeverUpgrade", nullptr, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rotation and size ----------------------------------------------------------------

struct TabletRotationCase {
    // `to` is the target orientation, `duration` is the rotation time, and sciShown says which
    // calculator must be current afterwards.
    const char* name;
    InterfaceOrientation to;
    double duration;
    bool sciShown;
    // The background's turn relative to the interface once the rotation has ended.
    QTransform background;
};

class TabletRotationTest : public TabletScreenTest,
                           public ::testing::WithParamInterface<TabletRotationCase> {};

TEST_P(TabletRotationTest, ShowsTheOrientationsCalculatorAndKeepsTheBackgroundWithTheDevice) {
    const TabletRotationCase& c = GetParam();
    // Portrait is set to standard. Landscape is left unset, and the landscape cases expect the
    // scientific calculator there.
    SettingsManager::setSettingWithInt(PortraitModeKey, 0);
    launchIn(InterfaceOrientation::Portrait);
    tap(*outlets().bSettingsRibbon);
    // The typed entry, 7 × 6, is captured before the rotation so the test can check that the
    // rotation keeps it.
    pressKeys({"7", "×", "6"});
    const QString entry = outlets().displayLabelStd->text();
    rotate(c.to, c.duration);
    // A duration of 0 still slides the calculators over half a second.
    m_clock.advance(iPadViewController::slideDuration);

    // The rotation closes the settings popover that was opened before it.
    EXPECT_FALSE(popover().isPopoverVisible());
    ui::View* shown = c.sciShown ? outlets().vSciCalculator : outlets().vStdCalculator;
    EXPECT_EQ(tablet().currentCalculator(), shown);
    EXPECT_EQ(shown->center(), tablet().calculatorCenter());
    EXPECT_EQ(outlets().vBackground->transform(), c.background);
    // Placed while the half turn was a hair short of it, so it may lie a fraction off.
    const QRectF covered = outlets().vBackground->frame();
    const QRectF screen = tablet().view()->bounds();
    // Each of the four edges of the background frame is checked against the matching screen edge,
    // within 0.05 points.
    for (const auto& [edge, expected] :
         {std::pair{covered.left(), screen.left()}, std::pair{covered.top(), screen.top()},
          std::pair{covered.right(), screen.right()}, std::pair{covered.bottom(), screen.bottom()}})
        EXPECT_NEAR(edge, expected, 0.05);
    EXPECT_EQ(outlets().displayLabelStd->text(), entry);
}

// QTransform's first four arguments are m11, m12, m21 and m22. (0, 1, -1, 0) and (0, -1, 1, 0) are
// quarter turns in opposite directions, and (-1, 0, 0, -1) is a half turn. Upside down stays in
// portrait, so the standard calculator set by the test remains shown.
INSTANTIATE_TEST_SUITE_P(
    Orientations, TabletRotationTest,
    ::testing::Values(
        // The interface turns a quarter one way, the background as much the other way.
        TabletRotationCase{"ToLandscapeLeft", InterfaceOrientation::LandscapeLeft, 0.4, true,
                           QTransform(0, 1, -1, 0, 0, 0)},
        TabletRotationCase{"ToLandscapeRight", InterfaceOrientation::LandscapeRight, 0.4, true,
                           QTransform(0, -1, 1, 0, 0, 0)},
        TabletRotationCase{"ToLandscapeAtOnce", InterfaceOrientation::LandscapeLeft, 0, true,
                           QTransform(0, 1, -1, 0, 0, 0)},
        TabletRotationCase{"UpsideDown", InterfaceOrientation::PortraitUpsideDown, 0.4, false,
                           QTransform(-1, 0, 0, -1, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabletScreenTest, TheBackgroundTakesItsStartOrientationOncePerProcess) {
    // The application reports landscape-left before the first launch, so the background starts out
    // turned to match it.
    ui::Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
    ui::Application::shared().setControllerOrientation(InterfaceOrientation::LandscapeLeft);
    launch();
    m_clock.advance(1.0);
    window().layoutIfNeeded();
    EXPECT_EQ(outlets().vBackground->transform(), QTransform().rotateRadians(M_PI / 2));
    // Even though it is turned, the background must still cover exactly the tablet view's bounds.
    EXPECT_EQ(outlets().vBackground->frame(), tablet().view()->bounds());
    launch();
    // A second launch in the same process leaves the background unturned, even though the
    // application still reports landscape.
    EXPECT_TRUE(outlets().vBackground->transform().isIdentity());
}

// ---- Entrance, tutorial and large screens ------------------------------------------------

TEST_F(TabletScreenTest, EscapeLeavesTheTutorialAndOnlyThen) {
    // Setting the version key to 0 makes the tutorial appear after launch.
    SettingsManager::setSettingWithInt(tutorialHasBeenShownForVersionKey(), 0);
    launch();
    m_clock.advance(0.6);
    ASSERT_EQ(TutorialViewController::liveCount(), 1u);
    ui::Application::shared().sendKeyPress(ui::KeyCommand::inputEscape, ui::KeyModifiers::None,
                                           "\x1b");
    m_clock.advance(3.0);
    EXPECT_EQ(TutorialViewController::liveCount(), 0u);
    pressKeys({"7"});
    ui::Application::shared().sendKeyPress(ui::KeyCommand::inputEscape, ui::KeyModifiers::None,
                                           "\x1b");
    // With no tutorial up, Escape clears the typed 7 and the display shows "0".
    EXPECT_EQ(display(), QStringLiteral("0")) << "without a tutorial Escape clears as before";
}

TEST_F(TabletScreenTest, TheTutorialFollowsTheEntranceOncePerVersion) {
    SettingsManager::setSettingWithInt(tutorialHasBeenShownForVersionKey(), 0);
    launch();
    // Right after launch, the organiser's presented position is still left of its model centre,
    // which shows it is sliding in.
    const QPointF home = outlets().vOrganizer->presentationState().position;
    EXPECT_LT(home.x(), outlets().vOrganizer->center().x());
    m_clock.advance(0.4);
    // No tutorial exists at 0.4 s; one exists by 0.6 s. At that point the version key has been set
    // to 1.
    EXPECT_EQ(TutorialViewController::liveCount(), 0u);
    m_clock.advance(0.2);
    EXPECT_EQ(TutorialViewController::liveCount(), 1u);
    EXPECT_EQ(SettingsManager::getIntForSetting(tutorialHasBeenShownForVersionKey()), 1);
    // The tutorial is found as the controller of the tablet view's last subview.
    auto* tutorial =
        dynamic_cast<TutorialViewController*>(tablet().view()->subviews().back()->viewController());
    ASSERT_NE(tutorial, nullptr);
    // A throwaway button stands in as the sender of the exit action.
    ui::Button exit;
    tutorial->exitButtonPressed(exit);
    m_clock.advance(3.0);
    ASSERT_EQ(TutorialViewController::liveCount(), 0u);
    // The stored key stops the tutorial from appearing on the next launch.
    launch();
    m_clock.advance(1.0);
    EXPECT_EQ(TutorialViewController::liveCount(), 0u);
}

TEST_F(TabletScreenTest, ALargeScreenScalesTheOrganiserFromItsTopRightCorner) {
    // A 1024 by 1366 profile makes this a large pad screen.
    ui::Device::current().setProfile({ui::UserInterfaceIdiom::Pad, {1024, 1366}});
    // The plain screen leaves the organiser where the interface lays it out.
    launch(std::make_unique<CalculatorViewController>(std::make_unique<TabletInterface>()));
    const QRectF laidOut = outlets().vOrganizer->frame();
    // The ratio is divided in float and then widened, so it matches a float-precision computation:
    // about 1.333984 rather than 1.333333.
    const double s = double(1366.0F / 1024.0F);
    // Two launches check that the scaling is the same on a second appearance and does not build
    // up.
    for (int appearance = 0; appearance < 2; ++appearance) {
        launchIn(InterfaceOrientation::Portrait);
        const QRectF scaled = outlets().vOrganizer->frame();
        EXPECT_NEAR(scaled.width(), s * laidOut.width(), 1e-3);
        EXPECT_NEAR(scaled.top(), laidOut.top(), 1e-3);
        // Scaled from the top-right corner: the top stays where it was, the width grows by s, and
        // the right edge sits 5 points left of where it was laid out.
        EXPECT_NEAR(scaled.right(), laidOut.right() - 5, 1e-3);
    }
}

TEST_F(TabletScreenTest, ATabletScreenOfTheReferenceSizeIsNotScaled) {
    launchIn(InterfaceOrientation::Portrait);
    // The fixture's own tablet profile is the reference size, so the organiser's transform stays
    // the identity.
    EXPECT_TRUE(outlets().vOrganizer->transform().isIdentity());
}

} // namespace

namespace {

// ---- The organiser as it is drawn ------------------------------------------------------

class OrganiserLayoutTest : public TabletScreenTest,
                            public ::testing::WithParamInterface<InterfaceOrientation> {};

// The shown keypad lies inside the organiser and the organiser inside the screen; in
// landscape the open panels leave the keypad free.
TEST_P(OrganiserLayoutTest, KeepsTheKeypadInTheOrganiserAndClearOfThePanels) {
    // Both tab-location settings are turned on before launch.
    SettingsManager::setSettingWithBool(NotesTabLocationKey, true);
    SettingsManager::setSettingWithBool(LogTabLocationKey, true);
    // CALC_SNAPSHOT_RESOURCES draws it with the generated images instead of the test's.
    if (const QString images = qEnvironmentVariable("CALC_SNAPSHOT_RESOURCES"); !images.isEmpty())
        ui::Bundle::main().setResourceDirectory(images);
    launchIn(GetParam());
    // Where a rotation leaves the panels.
    tablet().animateTabsToCorrectLocationsWithDurationForOrientation(0, GetParam());
    m_clock.advance(1.0);
    ui::View* root = tablet().view();
    const QRectF screen = root->bounds();
    const QRectF organiser = outlets().vOrganizer->frame();
    ui::View* keypad = tablet().currentCalculator();
    // The keypad rectangle is converted into the tablet view's coordinates, so it can be compared
    // with the organiser and panel frames.
    const QRectF shown = keypad->convertRectToView(keypad->bounds(), root);
    EXPECT_TRUE(screen.contains(organiser));
    EXPECT_TRUE(organiser.contains(shown));
    if (ui::isLandscape(GetParam())) {
        // In landscape, each panel's right edge must lie at or left of the keypad's left edge.
        for (ui::View* panel : {outlets().vNotes, outlets().vLog})
            EXPECT_LE(panel->frame().right(), shown.left());
    }
    // Only when CALC_SNAPSHOT_DIR is set is the window rendered at scale 1 and saved under a name
    // chosen by orientation.
    if (const QString dir = qEnvironmentVariable("CALC_SNAPSHOT_DIR"); !dir.isEmpty())
        ui::OffscreenRenderer::render(window(), 1)
            .save(dir + (ui::isLandscape(GetParam()) ? QStringLiteral("/tablet_landscape.png")
                                                     : QStringLiteral("/tablet_portrait.png")));
}

// One portrait case and one landscape case.
INSTANTIATE_TEST_SUITE_P(Orientations, OrganiserLayoutTest,
                         ::testing::Values(InterfaceOrientation::Portrait,
                                           InterfaceOrientation::LandscapeLeft));

} // namespace

namespace {

// ---- Narrow windows and typing over the settings -----------------------------------------

struct SizeCase {
    // `width` is the landscape window width to shrink to, and `compact` says whether a compact
    // screen must appear at that width.
    const char* name;
    double width;
    bool compact;
};

class SizeTest : public TabletScreenTest, public ::testing::WithParamInterface<SizeCase> {};

// The compact screen covers a narrow landscape window and goes with the calculation it
// continued when the window is wide again.
TEST_P(SizeTest, BelowTheCompactWidthTheCompactScreenCarriesTheCalculation) {
    const SizeCase& c = GetParam();
    launchIn(InterfaceOrientation::LandscapeLeft);
    // "2 +" is entered on the full screen before the window narrows.
    pressKeys({"2", "+"});
    window().transitionToSize({c.width, 768}, InterfaceOrientation::LandscapeLeft, 0);
    m_clock.advance(1.0);
    CompactViewController* compact = tablet().compactScreen().compactViewController();
    ASSERT_EQ(compact != nullptr, c.compact);
    // Keyboard entry targets the compact controller when there is one, and nullptr when there is
    // none.
    EXPECT_EQ(tablet().keyboardEntry().target(), compact);
    if (compact) {
        EXPECT_EQ(tablet().presentedViewController(), compact);
        // The compact screen takes over the pending "2 +" and then has 3 typed into it.
        EXPECT_EQ(compact->outlets().equationLabel->text(), QStringLiteral("2 +"));
        compact->pressWithInput(QStringLiteral("3"));
    }
    window().transitionToSize({1024, 768}, InterfaceOrientation::LandscapeLeft, 0);
    m_clock.advance(1.0);
    EXPECT_EQ(tablet().compactScreen().compactViewController(), nullptr);
    EXPECT_EQ(tablet().presentedViewController(), nullptr);
    EXPECT_EQ(tablet().keyboardEntry().target(), nullptr);
    // After widening, the full screen shows "2 +" in both cases. The display shows "3" only if the
    // compact screen handed its input back.
    EXPECT_EQ(equation(), QStringLiteral("2 +"));
    EXPECT_EQ(display(), c.compact ? QStringLiteral("3") : QStringLiteral("2"));
}

// 689 is still compact and 694 is not, so the switch happens somewhere between them.
INSTANTIATE_TEST_SUITE_P(Widths, SizeTest,
                         ::testing::Values(SizeCase{"SplitView507", 507, true},
                                           SizeCase{"SplitView689", 689, true},
                                           SizeCase{"SplitView694", 694, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Typing 7 opens the keyboard-entry editor only after the popover is dismissed and the tablet
// listens for hardware keyboard input again.
TEST_F(TabletScreenTest, TypingWhileTheSettingsAreOpenOpensNoEditor) {
    launchIn(InterfaceOrientation::LandscapeLeft);
    const auto typeSeven = [this] {
        (void)ui::Application::shared().sendKeyPress("7", ui::KeyModifiers::None, "7");
        m_clock.advance(1.0);
        const ui::PopoverController* editor =
            tablet().keyboardEntry().keyboardEntryPopoverController();
        return editor && editor->isPopoverVisible();
    };
    tap(*outlets().bSettingsRibbon);
    ASSERT_TRUE(popover().isPopoverVisible());
    EXPECT_FALSE(typeSeven());

    popover().dismissPopoverAnimated(false);
    // Listening is switched back on by hand after the settings popover is dismissed without
    // animation.
    tablet().listenForHardwareKeyboardInput();
    EXPECT_TRUE(typeSeven());
}

} // namespace
