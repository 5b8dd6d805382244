// The upgrade prompt over the calculator screen: what opens it, and what its answers
// change on the screen.
#include "ScreenFixture.h"

#include <OstrellAdManager.h>
#include <PopoverController.h>
#include <PresentationController.h>
#include <RecordingAnalyticsTracker.h>
#include <UpgradePopup.h>
#include <ViewTab.h>
#include <iPadViewController.h>

namespace {

class UpgradePromptTest : public ScreenFixture {
protected:
    // Start-up sets the app's own tracker; this one takes its place afterwards.
    void launchRecording() {
        launch(std::make_unique<iPadViewController>(std::make_unique<TabletInterface>()));
        AnalyticsTracker::setDefaultTracker(&m_tracker);
    }

    // Both tabs must agree, so a mismatch fails here and the notes tab's value stands for the
    // pair.
    [[nodiscard]] bool tabsScale() const {
        const bool notes = outlets().vNotesTab->isScalingEnabled();
        EXPECT_EQ(notes, outlets().vLogTab->isScalingEnabled());
        return notes;
    }

    // The presentation duration plus a 0.2 s margin, so a prompt has fully appeared or gone.
    void settle() { m_clock.advance(ui::PresentationController::duration + 0.2); }

    // Collects the screen views and events sent once launchRecording has installed it.
    RecordingAnalyticsTracker m_tracker;
};

TEST_F(UpgradePromptTest, TheBannersRemoveButtonOpensItAndAnAnswerReleasesTheTabs) {
    launchRecording();
    screen().adManager()->showUpgradeWindow();
    settle();
    UpgradePopup* popup = UpgradePopup::current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(screen().presentedViewController(), popup);
    // While the prompt is up, the tabs stop scaling.
    EXPECT_FALSE(tabsScale());

    // "No" sets the never-show flag and hides the notes text toggle.
    popup->noButtonPressed();
    settle();
    EXPECT_TRUE(tabsScale());
    EXPECT_EQ(screen().presentedViewController(), nullptr);
    EXPECT_TRUE(SettingsManager::getBoolForSetting(NeverShowUpgradeKey));
    EXPECT_TRUE(outlets().bToggleTextNotes->isHidden());
    // The calculator is on screen again.
    EXPECT_EQ(m_tracker.screenViews,
              (std::vector<QString>{QStringLiteral("UpgradePopupView"),
                                    QStringLiteral("CalculatorViewPortrait")}));

    // The banner still offers it; "Maybe" shows the notes text toggle again.
    screen().adManager()->showUpgradeWindow();
    settle();
    UpgradePopup::current()->maybeButtonPressed();
    settle();
    EXPECT_FALSE(outlets().bToggleTextNotes->isHidden());
    EXPECT_FALSE(SettingsManager::getBoolForSetting(NeverShowUpgradeKey));
    // A live count of zero shows that both prompts shown in this test were destroyed.
    EXPECT_EQ(UpgradePopup::liveCount(), 0u);
}

// One settings button: its key (nullptr for the other upgrade button), the never-show flag set
// beforehand, and the expected event action.
struct SettingsButton {
    const SettingKey* key;
    bool neverShowUpgrade;
    const char* action; // nullptr: no prompt and no event
};

class UpgradeFromSettingsTest : public UpgradePromptTest,
                                public ::testing::WithParamInterface<SettingsButton> {};

TEST_P(UpgradeFromSettingsTest, ClosesTheSettingsAndOpensThePrompt) {
    const SettingsButton& b = GetParam();
    SettingsManager::setSettingWithBool(NeverShowUpgradeKey, b.neverShowUpgrade);
    launchRecording();
    tap(*outlets().bSettingsRibbon);
    settle();
    m_tracker.events.clear(); // the opening's own event
    SettingsManager::buttonPressedWithValue(b.key);
    settle();

    // When the prompt opens, the settings popover must be closed and exactly one Settings event
    // recorded.
    const bool opens = b.action != nullptr;
    EXPECT_EQ(UpgradePopup::current() != nullptr, opens);
    EXPECT_EQ(tablet().settingsPopover()->isPopoverVisible(), !opens);
    std::vector<RecordingAnalyticsTracker::Event> expected;
    if (opens)
        expected.push_back({QStringLiteral("Settings"), QString::fromLatin1(b.action), std::nullopt,
                            std::nullopt});
    EXPECT_EQ(m_tracker.events, expected);
}

// The remove-ads key opens the prompt whatever the flag says; the nullptr button opens it only
// while the never-show flag is off.
INSTANTIATE_TEST_SUITE_P(
    Buttons, UpgradeFromSettingsTest,
    ::testing::Values(SettingsButton{&RemoveAdsKey, false, "Download Paid Clicked"},
                      SettingsButton{&RemoveAdsKey, true, "Download Paid Clicked"},
                      SettingsButton{nullptr, false, "Disabled Upgrade Button Clicked"},
                      SettingsButton{nullptr, true, nullptr}));

} // namespace
