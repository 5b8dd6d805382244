/*
 * Screen tests for UpgradePopup, the sheet offering the paid version. A fixture installs recording
 * analytics and URL opener instances and presents the popup on the screen fixture's root
 * controller. It then runs the manual clock past the presentation and resize animations. Clicks go
 * through the window, as taps or as an Escape key press. Tests check layout and rendering, how
 * each answer is reported, stored, tracked and acted on, the phone layout in both orientations,
 * and which orientations each device profile allows.
 */
#include "../platform/ui/ScreenFixture.h"
#include "../screens/RecordingUrlOpener.h"

#include "BarButtonItem.h"
#include "Button.h"
#include "DeploymentSettings.h"
#include "LayoutManager.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "OffscreenRenderer.h"
#include "PresentationController.h"
#include "RecordingAnalyticsTracker.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "TextView.h"
#include "UpgradePopup.h"
#include "UpgradePopupObserver.h"

#include <gtest/gtest.h>

namespace {

// Keeps each result together with the stored setting the observer could read then.
struct RecordingObserver final : UpgradePopupObserver {
    // The setting is read inside the callback, so tests can check that it was already written when
    // the observer is told.
    void upgradePopupDismissed(std::int32_t result) override {
        results.push_back(result);
        neverShowWhenTold.push_back(SettingsManager::getBoolForSetting(NeverShowUpgradeKey));
    }
    std::vector<std::int32_t> results;
    std::vector<bool> neverShowWhenTold;
};

class UpgradePopupTest : public ScreenFixture {
protected:
    UpgradePopupTest() {
        // Registers this fixture's members as the process-wide tracker and opener; the tests
        // inspect what they recorded.
        AnalyticsTracker::setDefaultTracker(&m_tracker);
        UrlOpener::setCurrent(&m_opener);
    }

    UpgradePopup& open(UpgradePopupObserver* observer) {
        UpgradePopup::showPopupAnimatedWithDelegate(m_root, true, observer);
        // Advancing past both the presentation and the popup's resize leaves the sheet at its
        // final frame before tests measure it.
        m_clock.advance(ui::PresentationController::duration + UpgradePopup::resizeDuration);
        EXPECT_NE(UpgradePopup::current(), nullptr);
        return *UpgradePopup::current();
    }

    // A click on the bar button with this title, through the window; "Escape" is the key.
    void click(UpgradePopup& popup, const QString& title) {
        // Escape reaches the application as a key press carrying the escape character, not as a
        // tap, because no button has that title.
        if (title == QLatin1String("Escape")) {
            ui::Application::shared().sendKeyPress(ui::KeyCommand::inputEscape,
                                                   ui::KeyModifiers::None, "\x1b");
            return;
        }
        for (ui::Button* button : popup.upgradeTitleBar()->buttons())
            if (button->currentTitle() == title) {
                // The button's centre is converted to window coordinates (a null view), so the tap
                // lands on it as a user's click would.
                tap(button->convertPointToView(button->bounds().center(), nullptr));
                return;
            }
        // Reached only when no title bar button has this title.
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    RecordingAnalyticsTracker m_tracker;
    RecordingUrlOpener m_opener;
    RecordingObserver m_observer;
};

TEST_F(UpgradePopupTest, OpensAsAFormSheetOfItsOwnSizeWithItsTexts) {
    UpgradePopup& popup = open(&m_observer);
    // Opening records exactly one screen view.
    EXPECT_EQ(m_tracker.screenViews, std::vector<QString>{QStringLiteral("UpgradePopupView")});
    EXPECT_EQ(popup.view()->convertRectToView(popup.view()->bounds(), nullptr),
              QRectF(9, 182, 750, 660));
    EXPECT_EQ(popup.upgradeTitleBar()->topItem()->title(),
              QStringLiteral("Upgrade to the Paid Version?"));
    EXPECT_TRUE(popup.upgradeText()->text().startsWith(QStringLiteral("The paid version")));
    EXPECT_EQ(popup.yesButton()->title(), QStringLiteral("Yes"));
    EXPECT_EQ(popup.noButton()->title(), QStringLiteral("No"));
    EXPECT_EQ(popup.maybeButton()->title(), QStringLiteral("Maybe Later"));

    // The screen around the sheet is dimmed; the sheet itself is not.
    const QImage image = ui::OffscreenRenderer::render(m_window);
    keepSnapshot(image, QStringLiteral("upgrade-popup"));
    // Thresholds: grey below 200 at (2, 2), outside the sheet; above 200 at (20, 600), inside it.
    EXPECT_LT(qGray(image.pixel(2, 2)), 200);
    EXPECT_GT(qGray(image.pixel(20, 600)), 200);
}

// One answer row: the control clicked, the stored never-show setting before and expected after,
// the tracked action, the result given to the observer, and whether the store link is opened.
struct Answer {
    const char* button;
    bool neverShowBefore;
    bool neverShowAfter;
    const char* action;
    std::int32_t result;
    bool opensStore;
};

class UpgradePopupAnswerTest : public UpgradePopupTest,
                               public ::testing::WithParamInterface<Answer> {};

TEST_P(UpgradePopupAnswerTest, IsReportedStoredAndClosesThePrompt) {
    const Answer& a = GetParam();
    SettingsManager::setSettingWithBool(NeverShowUpgradeKey, a.neverShowBefore);
    UpgradePopup& popup = open(&m_observer);
    tap(QPointF(2, 2));
    EXPECT_TRUE(m_observer.results.empty()) << "a click beside the sheet is no answer";
    click(popup, QString::fromUtf8(a.button));

    // The observer hears at once, after the setting was written.
    EXPECT_EQ(m_observer.results, std::vector<std::int32_t>{a.result});
    EXPECT_EQ(m_observer.neverShowWhenTold, std::vector<bool>{a.neverShowAfter});
    EXPECT_EQ(SettingsManager::getBoolForSetting(NeverShowUpgradeKey), a.neverShowAfter);
    const QString action = QString::fromLatin1(a.action);
    // Exactly one event: category "Upgrade Popup", the action, "<action> button touched" as label,
    // and an empty last field.
    EXPECT_EQ(m_tracker.events, (std::vector<RecordingAnalyticsTracker::Event>{
                                    {QStringLiteral("Upgrade Popup"), action,
                                     action + QStringLiteral(" button touched"), std::nullopt}}));
    // The store link is built from the deployment template and the paid edition's id; only rows
    // with opensStore expect it opened.
    const QString store = DeploymentSettings::linkForStoreId(
        DeploymentSettings::storeLinkTemplate(), DeploymentSettings::paidEditionStoreId());
    EXPECT_EQ(m_opener.opened, a.opensStore ? std::vector<QString>{store} : std::vector<QString>{});
    EXPECT_TRUE(store.endsWith(QStringLiteral("/app/id") +
                               DeploymentSettings::paidEditionStoreId() + QStringLiteral("&mt=8")));

    // A second click while it slides away is no second answer.
    click(popup, QString::fromUtf8(a.button));
    EXPECT_EQ(m_observer.results.size(), 1u);
    // One more presentation duration lets the dismissal finish; afterwards nothing is presented
    // and no popup instance remains.
    m_clock.advance(ui::PresentationController::duration);
    EXPECT_EQ(m_root->presentedViewController(), nullptr);
    EXPECT_EQ(UpgradePopup::liveCount(), 0u);
}

// Results: Yes gives 0, Maybe Later and Escape give 1, No gives 2. Yes leaves the setting as it
// was, No sets it, and Maybe Later and Escape clear it.
INSTANTIATE_TEST_SUITE_P(Answers, UpgradePopupAnswerTest,
                         ::testing::Values(Answer{"Yes", false, false, "Yes", 0, true},
                                           Answer{"Yes", true, true, "Yes", 0, true},
                                           Answer{"No", false, true, "No", 2, false},
                                           Answer{"Maybe Later", true, false, "Maybe", 1, false},
                                           // Escape chooses nothing, so the offer may return.
                                           Answer{"Escape", true, false, "Maybe", 1, false}));

TEST_F(UpgradePopupTest, AnAnswerWithoutAnObserverStillStoresAndCloses) {
    // Without an observer nobody is told, yet the setting, the single analytics event and the
    // dismissal must all still happen.
    UpgradePopup& popup = open(nullptr);
    click(popup, QStringLiteral("No"));
    m_clock.advance(ui::PresentationController::duration);
    EXPECT_TRUE(SettingsManager::getBoolForSetting(NeverShowUpgradeKey));
    EXPECT_EQ(m_tracker.events.size(), 1u);
    EXPECT_EQ(UpgradePopup::liveCount(), 0u);
}

TEST_F(UpgradePopupTest, InLandscapeTheSheetIsCentredInTheTurnedWindow) {
    // The rotation is applied and its animation run out before the popup is opened.
    ui::Device::current().setOrientation(ui::DeviceOrientation::LandscapeLeft);
    ui::ViewController::attemptRotationToDeviceOrientation();
    m_clock.advance(ui::Window::rotationDuration);
    UpgradePopup& popup = open(&m_observer);
    // The sheet keeps its 750 × 660 size and is centred in the landscape window.
    EXPECT_EQ(popup.view()->superview()->frame(), QRectF(137, 54, 750, 660));
}

TEST_F(UpgradePopupTest, NothingToPresentOnLeavesNoPromptBehind) {
    ui::ViewController offscreen;
    // This controller belongs to no window, so there is nothing to present on and no popup may be
    // left alive.
    UpgradePopup::showPopupAnimatedWithDelegate(&offscreen, true, &m_observer);
    EXPECT_EQ(UpgradePopup::liveCount(), 0u);
}

// The phone shows the sheet as its whole screen, far smaller than the sheet's own size:
// the question at the end of the text must still be there to read, in either orientation.
class UpgradePopupPhoneTest : public ScreenFixture, public ::testing::WithParamInterface<QSizeF> {
protected:
    // Switches to the phone profile; TearDown drops any popup still alive and restores the tablet
    // profile.
    void SetUp() override { ui::Device::current().setProfile(ui::DeviceProfile::phone()); }
    void TearDown() override {
        UpgradePopup::forgetAll();
        ui::Device::current().setProfile(ui::DeviceProfile::tablet());
    }
};

TEST_P(UpgradePopupPhoneTest, ShowsItsWholeTextOnThePhoneScreen) {
    ui::Window window(QRectF(QPointF(0, 0), GetParam()));
    auto root = std::make_unique<ui::ViewController>();
    ui::ViewController* presenter = root.get();
    window.setRootViewController(std::move(root));
    window.makeKeyAndVisible();
    // Shown without animation and with no observer; the clock still runs past the presentation and
    // the resize.
    UpgradePopup::showPopupAnimatedWithDelegate(presenter, false, nullptr);
    m_clock.advance(ui::PresentationController::duration + UpgradePopup::resizeDuration);
    ASSERT_NE(UpgradePopup::current(), nullptr);
    ui::TextView* text = UpgradePopup::current()->upgradeText();
    // The intersection with the window is the part of the text the user can actually see.
    const QRectF shown = text->convertRectToView(text->bounds(), nullptr) & window.bounds();
    const std::vector<QRectF> lines = text->layoutManager().lineRects();
    ASSERT_FALSE(lines.empty());
    // Every laid-out line, in window coordinates, must lie inside that visible part, so the last
    // line is readable too.
    for (const QRectF& line : lines)
        EXPECT_TRUE(shown.contains(text->convertRectToView(line, nullptr)))
            << line.x() << "," << line.y() << " " << line.width() << "x" << line.height();
    // Nor is the black title drawn over the blue answers beside it.
    const QImage image = ui::OffscreenRenderer::render(window);
    keepSnapshot(image, QStringLiteral("upgrade-popup-phone-%1x%2")
                            .arg(GetParam().width())
                            .arg(GetParam().height()));
    // Image pixels per window point, for example 2 if a 320-point-wide window renders 640 pixels
    // wide; button frames are scaled by it to index the image.
    const double scale = image.width() / window.bounds().width();
    for (ui::Button* button : UpgradePopup::current()->upgradeTitleBar()->buttons()) {
        const QRectF frame = button->convertRectToView(button->bounds(), nullptr);
        int black = 0;
        // Counts pixels darker than grey 60 inside each button's frame; any such pixel would be
        // the black title drawn over the button.
        for (int y = int(frame.top() * scale); y < int(frame.bottom() * scale); ++y)
            for (int x = int(frame.left() * scale); x < int(frame.right() * scale); ++x)
                black += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
        EXPECT_EQ(black, 0) << button->currentTitle().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, UpgradePopupPhoneTest,
                         ::testing::Values(QSizeF(568, 320), QSizeF(320, 568)));

struct Turning {
    // Called inside the test to get the profile to install.
    ui::DeviceProfile (*profile)();
    ui::InterfaceOrientationMask supported;
    bool turnsToUpsideDown;
    bool turnsToPortrait;
};

// Builds the popup directly, with no window or screen fixture, and asks it only about
// orientations.
class UpgradePopupTurningTest : public ::testing::TestWithParam<Turning> {};

TEST_P(UpgradePopupTurningTest, TurnsOnlyWhereTheDeviceAllows) {
    ui::Device::current().setProfile(GetParam().profile());
    UpgradePopup popup;
    EXPECT_EQ(popup.supportedInterfaceOrientations(), GetParam().supported);
    EXPECT_EQ(
        popup.shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::PortraitUpsideDown),
        GetParam().turnsToUpsideDown);
    EXPECT_EQ(popup.shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::Portrait),
              GetParam().turnsToPortrait);
    EXPECT_TRUE(
        popup.shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft));
}

// The tablet's mask allows every orientation but upside down, yet the tablet still agrees to turn
// upside down; the phone is landscape only and refuses both portrait orientations.
INSTANTIATE_TEST_SUITE_P(Devices, UpgradePopupTurningTest,
                         ::testing::Values(Turning{&ui::DeviceProfile::tablet,
                                                   ui::orientationMaskAllButUpsideDown, true, true},
                                           Turning{&ui::DeviceProfile::phone,
                                                   ui::orientationMaskLandscape, false, false}));

} // namespace
