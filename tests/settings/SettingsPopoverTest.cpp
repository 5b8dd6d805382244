// The settings popover driven through the window: rows tapped, switches flipped, screens
// pushed and left, and what the store and its observer hear.
#include "SettingsCellDescription.h"
#include "SettingsScreenFixture.h"

#include <OffscreenRenderer.h>
#include <PopoverFrameView.h>
#include <SettingDataSource.h>
#include <SettingKeys.h>

#include <algorithm>
#include <vector>

namespace {

using Cell = SettingsCellDescription;

// Every test starts with the popover open and the fixture's observer installed.
class SettingsPopover : public SettingsScreenFixture {
protected:
    void SetUp() override {
        SettingsScreenFixture::SetUp();
        openPopover();
    }

    // The cell is scrolled into sight before it is described.
    [[nodiscard]] Cell cell(int section, int row) const {
        return Cell::of(*visibleCell(section, row));
    }
    // Header of the top screen's first section, or an empty QString when it has none.
    [[nodiscard]] QString header() const {
        return shown().dataSource()->sections().front()->headerText().value_or(QString());
    }
};

TEST_F(SettingsPopover, OpensOnTheSettingsList) {
    EXPECT_TRUE(m_popover->isPopoverVisible());
    EXPECT_EQ(depth(), 1U);
    EXPECT_EQ(shown().title(), QStringLiteral("Settings"));
    EXPECT_EQ(&shown(), m_settings->settingsController());
    EXPECT_EQ(shown().tableView()->numberOfSections(), 3);
    EXPECT_EQ(cell(0, 0).label, "Thousands Separator");
}

TEST_F(SettingsPopover, TheSwitchWritesItsSettingOnceAndTheRowTapWritesNothing) {
    // A tap on the row's middle leaves the switch alone. The true argument taps its right end,
    // where the switch sits.
    tapRow(0, 0);
    EXPECT_TRUE(m_observer.changedKeys.empty());

    tapRow(0, 0, true);
    EXPECT_EQ(m_observer.changedKeys, std::vector<const SettingKey*>{&AddSeparatorKey});
    EXPECT_FALSE(SettingsManager::getBoolForSetting(AddSeparatorKey));
    EXPECT_EQ(cell(0, 0).accessory, "switch off");

    tapRow(0, 0, true);
    EXPECT_TRUE(SettingsManager::getBoolForSetting(AddSeparatorKey));
    EXPECT_EQ(m_observer.changedKeys.size(), 2U);
    // A switch reports changes, never presses.
    EXPECT_TRUE(m_observer.pressedKeys.empty());
}

// parentRow opens the choice screen from the first one, and valueRow is tapped there. value is
// what must be stored, and detail is what the parent row shows afterwards.
struct Choice {
    const char* name;
    int parentRow;
    int valueRow;
    const SettingKey* key;
    int value;
    const char* detail;
};

class SettingsPopoverChoice : public SettingsPopover,
                              public ::testing::WithParamInterface<Choice> {};

TEST_P(SettingsPopoverChoice, MovesTheCheckmarkAndShowsOnTheWayBack) {
    const Choice& choice = GetParam();
    tapRow(0, choice.parentRow);
    ASSERT_EQ(depth(), 2U);
    // The value is read before the tap, to find which row held the checkmark.
    const int previous = SettingsManager::getIntForSetting(*choice.key);

    tapRow(0, choice.valueRow);
    EXPECT_EQ(m_observer.changedKeys, std::vector<const SettingKey*>{choice.key});
    EXPECT_EQ(SettingsManager::getIntForSetting(*choice.key), choice.value);
    EXPECT_EQ(cell(0, choice.valueRow).accessory, "checkmark");
    // The previous row is taken as row 0 for value 0 and row 1 otherwise. It keeps a checkmark
    // only if its value is the one just written.
    EXPECT_EQ(cell(0, previous == 0 ? 0 : 1).accessory == "checkmark", previous == choice.value);

    // The same row again writes the same value again.
    tapRow(0, choice.valueRow);
    // Repeat taps are not filtered, so each one reports a change.
    EXPECT_EQ(m_observer.changedKeys.size(), 2U);

    goBack();
    EXPECT_EQ(depth(), 1U);
    // After going back, the parent row's detail shows the chosen value's name.
    EXPECT_EQ(cell(0, choice.parentRow).detail, choice.detail);
}

// Rows are not values: Mocha sits in row 1 but stores 6. LandscapeStandard moves the mode from its
// default of 1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsPopoverChoice,
    ::testing::Values(Choice{"Mocha", 5, 1, &LeatherColorKey, 6, "Mocha"},
                      Choice{"CrackedStone", 6, 1, &BackgroundTextureKey, 5, "Cracked Stone"},
                      Choice{"PortraitScientific", 3, 1, &PortraitModeKey, 1, "Scientific"},
                      Choice{"LandscapeStandard", 4, 0, &LandscapeModeKey, 0, "Standard"}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 3 of the leather screen is a paid choice. It reports a press with a null key and leaves the
// stored 0 as it is.
TEST_F(SettingsPopover, APaidLeatherSendsAPressWithNothingAndWritesNothing) {
    tapRow(0, 5);
    tapRow(0, 3); // White
    EXPECT_EQ(m_observer.pressedKeys, std::vector<const SettingKey*>{nullptr});
    EXPECT_TRUE(m_observer.changedKeys.empty());
    EXPECT_EQ(SettingsManager::getIntForSetting(LeatherColorKey), 0);
    // The table reloaded: no row stays selected, the checkmark stays on Default Color.
    EXPECT_FALSE(shown().tableView()->indexPathForSelectedRow());
    EXPECT_EQ(cell(0, 0).accessory, "checkmark");
}

// Hears a write together with how deep the navigation stack was at that moment.
class DepthObserver : public RecordingObserver {
public:
    // The depth function is called once for each write.
    explicit DepthObserver(std::function<std::size_t()> depth) : m_depth(std::move(depth)) {}
    void settingValueHasChangedForKey(const SettingKey& key) override {
        RecordingObserver::settingValueHasChangedForKey(key);
        // The depth is recorded after the base class, so there is one depth per changed key.
        depths.push_back(m_depth());
    }
    std::vector<std::size_t> depths;

private:
    std::function<std::size_t()> m_depth;
};

// This observer replaces the fixture's for the rest of the test.
TEST_F(SettingsPopover, CustomWritesElevenBeforeItsScreenOpens) {
    DepthObserver observer([this] { return depth(); });
    SettingsManager::setSettingObserver(&observer);
    tapRow(0, 5);
    tapRow(0, 11);
    ASSERT_EQ(observer.changedKeys, std::vector<const SettingKey*>{&LeatherColorKey});
    // 11 is written while the stack is still two deep, before the custom screen is pushed to depth
    // 3.
    EXPECT_EQ(observer.valuesSeen.front().toInt(), 11);
    EXPECT_EQ(observer.depths, std::vector<std::size_t>{2});
    EXPECT_EQ(depth(), 3U);
    EXPECT_EQ(header(), QStringLiteral("Custom"));

    // A colour row is a paid-edition button: a press with nothing, and no picker opens.
    tapRow(0, 0);
    EXPECT_EQ(observer.pressedKeys, std::vector<const SettingKey*>{nullptr});
    EXPECT_EQ(depth(), 3U);

    goBack();
    // Back on the leather screen, Custom holds the checkmark and Default shows none.
    EXPECT_EQ(cell(0, 11).accessory, "checkmark");
    EXPECT_EQ(cell(0, 0).accessory, "none");
    goBack();
    EXPECT_EQ(cell(0, 5).detail, "Custom");
}

// One press case: the path rows in section 0 are tapped first, then the section and row of the
// button itself.
struct Press {
    const char* name;
    std::vector<int> path; // rows of the first section tapped on the way
    int section;
    int row;
    const SettingKey* key;
};

class SettingsPopoverPress : public SettingsPopover, public ::testing::WithParamInterface<Press> {};

TEST_P(SettingsPopoverPress, ReachesTheObserver) {
    for (int row : GetParam().path)
        tapRow(0, row);
    // Depth and change count are taken just before the final tap, which must change neither.
    const std::size_t before = depth();
    const std::size_t written = m_observer.changedKeys.size();
    tapRow(GetParam().section, GetParam().row);
    EXPECT_EQ(m_observer.pressedKeys, std::vector<const SettingKey*>{GetParam().key});
    EXPECT_EQ(m_observer.changedKeys.size(), written);
    EXPECT_EQ(depth(), before);
}

// Remove Ads, section 1 row 0, is reached from each screen. Customize Widget and the paid texture
// report a null key.
INSTANTIATE_TEST_SUITE_P(Buttons, SettingsPopoverPress,
                         ::testing::Values(Press{"ShowHelp", {}, 2, 0, &ShowHelpKey},
                                           Press{"TellAFriend", {}, 2, 1, &TellAFriendKey},
                                           Press{"LatestApps", {}, 2, 2, &LatestAppsKey},
                                           Press{"RateThisApp", {}, 2, 3, &RateThisAppKey},
                                           Press{"CustomizeWidget", {}, 0, 7, nullptr},
                                           Press{"RemoveAds", {}, 1, 0, &RemoveAdsKey},
                                           Press{"RemoveAdsOnLeather", {5}, 1, 0, &RemoveAdsKey},
                                           Press{"RemoveAdsOnTexture", {6}, 1, 0, &RemoveAdsKey},
                                           Press{"RemoveAdsOnCustom", {5, 11}, 1, 0, &RemoveAdsKey},
                                           Press{"PaidTexture", {6}, 0, 2, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPopover, AClickOutsideClosesIt) {
    // The tap lands outside the popover, which closes it.
    tapAt(QPointF(100, 900));
    EXPECT_FALSE(m_popover->isPopoverVisible());
    // Only one subview remains, so the popover's views have left the window.
    EXPECT_EQ(m_window.subviews().size(), 1U);
}

// What a user sees of the popover, on the first screen and on one pushed from it: the
// popover lies inside the window; its rows show one under the other in their order, each
// title whole inside its row and clear of the row's detail.
TEST_F(SettingsPopover, Pictures) {
    // Saves a snapshot at scale 2, then checks geometry in window coordinates, which is what a
    // null target view gives.
    const auto checkShown = [this](const QString& name) {
        keepSnapshot(ui::OffscreenRenderer::render(m_window, 2.0), name);
        const QRectF window = m_window.bounds();
        const ui::View* frameView = m_popover->frameView();
        const QRectF popover = frameView->convertRectToView(frameView->bounds(), nullptr);
        EXPECT_TRUE(window.contains(popover)) << name.toStdString();
        ui::TableView& table = *shown().tableView();
        // The table's visible area, clipped to the popover.
        const QRectF area = table.convertRectToView(table.bounds(), nullptr) & popover;
        std::vector<ui::TableViewCell*> cells = table.visibleCells();
        // The order of visibleCells is not relied on; cells are sorted by index path.
        std::sort(cells.begin(), cells.end(), [&table](auto* a, auto* b) {
            return *table.indexPathForCell(a) < *table.indexPathForCell(b);
        });
        ASSERT_GE(cells.size(), 5U) << name.toStdString();
        // Starts far above, so the first row always passes the order check.
        double above = -1e9;
        for (const ui::TableViewCell* cell : cells) {
            const QRectF row = cell->convertRectToView(cell->bounds(), nullptr);
            // Half a point allows for rounding.
            EXPECT_GE(row.top(), above - 0.5) << name.toStdString() << ": rows out of order";
            above = row.bottom();
            const ui::Label* title = cell->textLabel();
            // A row scrolled partly away is read once scrolled in.
            if (!area.contains(row) || !title || title->text().isEmpty())
                continue;
            // The title's uncut size from sizeThatFits with a huge limit, placed at the label's
            // top-left.
            const QRectF text = title->convertRectToView(
                QRectF(title->bounds().topLeft(), title->sizeThatFits(QSizeF(1e6, 1e6))),
                nullptr);
            const std::string what = name.toStdString() + ": \"" + title->text().toStdString() + '"';
            // A natural width beyond the label's width means the text is truncated.
            EXPECT_LE(text.width(), title->bounds().width() + 0.5) << what << " is cut short";
            EXPECT_TRUE(row.adjusted(-0.5, -0.5, 0.5, 0.5).contains(text)) << what;
            const ui::Label* detail = cell->detailTextLabel();
            if (detail && !detail->isHidden() && !detail->text().isEmpty()) {
                const QSizeF fit = detail->sizeThatFits(QSizeF(1e6, 1e6));
                const QRectF d = detail->bounds();
                // The detail is taken as right-aligned: a rectangle of its fitted width, capped at
                // the label's width, against the label's right edge.
                const QRectF detailText = detail->convertRectToView(
                    QRectF(d.right() - std::min(fit.width(), d.width()), d.top(),
                           std::min(fit.width(), d.width()), d.height()),
                    nullptr);
                // The title and the detail text must not overlap.
                EXPECT_FALSE(detailText.intersects(text)) << what << " runs into its detail";
            }
        }
    };
    checkShown(QStringLiteral("settings-first"));
    tapRow(0, 5);
    checkShown(QStringLiteral("settings-leather"));
}

} // namespace
