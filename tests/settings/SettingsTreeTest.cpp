// The tree the settings screens show, read cell by cell from a fresh tree over the
// registered defaults.
#include "SettingsCellDescription.h"
#include "SettingsStoreFixture.h"

#include <ColorPickerViewController.h>
#include <DisclosureSettingRow.h>
#include <SelectableSettingsSection.h>
#include <SettingDataSource.h>
#include <SettingKeys.h>
#include <SettingsViewController.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Cell = SettingsCellDescription;
// Detail text shown by every paid-edition row.
const std::string paid = "(Paid Version)";

// The screens below the first one, by the row (section, row) of the screen that opens them.
struct Step {
    std::string parent;
    int section;
    int row;
};
// Screens are reached from "top" through chains of steps; for example, "custom" is section 0, row
// 11 of "leather", which is itself section 0, row 5 of "top".
const std::map<std::string, Step>& screenSteps() {
    static const std::map<std::string, Step> steps{
        {"portrait", {"top", 0, 3}}, {"landscape", {"top", 0, 4}},   {"leather", {"top", 0, 5}},
        {"texture", {"top", 0, 6}},  {"custom", {"leather", 0, 11}},
    };
    return steps;
}

// Only disclosure rows and selectable sections open a screen; any other row gives an empty list.
SettingsSectionList opened(const std::shared_ptr<SettingsTableRow>& row) {
    if (const auto disclosure = std::dynamic_pointer_cast<DisclosureSettingRow>(row))
        return disclosure->sections();
    if (const auto selectable = std::dynamic_pointer_cast<SelectableSettingsSection>(row))
        return selectable->sections();
    return {};
}

// Recurses up the parent chain to "top", then opens one row per step on the way back down. at()
// throws on an unknown name or an out-of-range section, and gtest reports that as a failure.
SettingsSectionList screen(const SettingsSectionList& top, const std::string& name) {
    if (name == "top")
        return top;
    const Step& step = screenSteps().at(name);
    const SettingsSectionList parent = screen(top, step.parent);
    return opened(parent.at(static_cast<std::size_t>(step.section))->settingForRow(step.row));
}

// One expected cell at a (screen, section, row) position.
struct TreeRow {
    std::string screen;
    int section;
    int row;
    Cell cell;
};

// Rows of value names in the given order; positions from `firstPaid` on are paid-edition rows.
void addValues(std::vector<TreeRow>& rows, const std::string& screen,
               const std::vector<std::string>& names, int checked, int firstPaid) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // With firstPaid at INT_MAX, no row is paid.
        const bool paidRow = i >= firstPaid;
        // Paid rows show the paid text with a "label" accessory and have the last flag cleared.
        // Other rows keep it set, and only the row at `checked` has a checkmark.
        rows.push_back({screen,
                        0,
                        i,
                        {names[static_cast<std::size_t>(i)], paidRow ? paid : "",
                         paidRow ? "label" : (i == checked ? "checkmark" : "none"), !paidRow}});
    }
}

std::vector<TreeRow> expectedTree() {
    // The paid-edition section is section 1 of top, leather, texture and custom, so its cell is
    // listed once for each of them.
    const Cell download{"Download the paid version", "", "none", true};
    std::vector<TreeRow> rows{
        {"top", 0, 0, {"Thousands Separator", "", "switch on", true}},
        {"top", 0, 1, {"Keyboard Clicks", "", "switch on", true}},
        {"top", 0, 2, {"Leather Stitching", "", "switch on", true}},
        {"top", 0, 3, {"Portrait Calculator", "Standard", "disclosure", true}},
        {"top", 0, 4, {"Landscape Calculator", "Scientific", "disclosure", true}},
        {"top", 0, 5, {"Leather Color", "Default Color", "disclosure", true}},
        {"top", 0, 6, {"Background", "Default Wood", "disclosure", true}},
        {"top", 0, 7, {"Customize Widget", paid, "label", false}},
        {"top", 1, 0, download},
        {"top", 2, 0, {"Show Help", "", "none", true}},
        {"top", 2, 1, {"Tell a Friend", "", "none", true}},
        {"top", 2, 2, {"Latest Apps", "", "none", true}},
        {"top", 2, 3, {"Rate This App!", "", "none", true}},
        {"leather", 0, 11, {"Custom", "", "disclosure", true}},
        {"leather", 1, 0, download},
        {"texture", 1, 0, download},
        {"custom", 0, 0, {"Leather", paid, "swatch 98,59,41", false}},
        {"custom", 0, 1, {"Pocket", paid, "swatch 114,76,58", false}},
        {"custom", 0, 2, {"Stitching", paid, "swatch 162,131,110", false}},
        {"custom", 0, 3, {"Ribbon", paid, "swatch 127,159,95", false}},
        {"custom", 1, 0, download},
    };
    // `checked` is the row of the registered default: portrait 0 shows Standard and landscape 1
    // shows Scientific.
    addValues(rows, "portrait", {"Standard", "Scientific"}, 0, INT_MAX);
    addValues(rows, "landscape", {"Standard", "Scientific"}, 1, INT_MAX);
    // Eleven value names, with rows 3 on paid; the "Custom" row at 11 listed above makes the
    // section's 12 rows.
    addValues(rows, "leather",
              {"Default Color", "Mocha", "Light Brown", "White", "Gray", "Red", "Pink",
               "Light Blue", "Dark Blue", "Black", "Green"},
              0, 3);
    // Texture rows from 2 on are paid.
    addValues(rows, "texture",
              {"Default Wood", "Cracked Stone", "Reclaimed Elm", "Marble", "Concrete", "Stone"}, 0,
              2);
    return rows;
}

struct TreeSection {
    std::string screen;
    int section;
    std::string header;
    double headerHeight;
    int rows;
};

// Titled sections have a header height of 55 and untitled ones 0. Each row count must match both
// the live section and the number of rows expectedTree lists for it.
const TreeSection expectedSections[] = {
    {"top", 0, "", 0, 8},
    {"top", 1, "", 0, 1},
    {"top", 2, "", 0, 4},
    {"portrait", 0, "Portrait Calculator", 55, 2},
    {"landscape", 0, "Landscape Calculator", 55, 2},
    {"leather", 0, "Leather Color", 55, 12},
    {"leather", 1, "", 0, 1},
    {"texture", 0, "Background", 55, 6},
    {"texture", 1, "", 0, 1},
    {"custom", 0, "Custom", 55, 4},
    {"custom", 1, "", 0, 1},
};

class SettingsTree : public SettingsStoreFixture {
protected:
    // Defaults are registered before the controller is built, so every cell and picker reads
    // registered values.
    void SetUp() override {
        SettingsStoreFixture::SetUp();
        SettingsManager::setDefaults();
        m_controller = SettingsViewController::initWithDefaultSections();
    }
    void TearDown() override {
        // The controller is destroyed before the base class's teardown, in the reverse of SetUp's
        // order.
        m_controller.reset();
        SettingsStoreFixture::TearDown();
    }

    // Read from the controller on each call, so after m_controller is replaced, the new tree is
    // read.
    [[nodiscard]] SettingsSectionList top() const { return m_controller->dataSource()->sections(); }
    [[nodiscard]] Cell cellAt(const std::string& name, int section, int row) const {
        const SettingsSectionList sections = screen(top(), name);
        // cellForRow gives the cell as displayed, and Cell::of turns it into a comparable
        // description.
        return Cell::of(*sections.at(static_cast<std::size_t>(section))->cellForRow(row));
    }

    std::unique_ptr<SettingsViewController> m_controller;
};

TEST_F(SettingsTree, EveryRowShowsItsLabelValueAndAccessory) {
    const std::vector<TreeRow> rows = expectedTree();
    for (const TreeRow& row : rows)
        EXPECT_EQ(cellAt(row.screen, row.section, row.row), row.cell)
            << row.screen << " " << row.section << "." << row.row;
    // No screen has a row the table above leaves out.
    for (const TreeSection& section : expectedSections) {
        // Together with the rowCount check in the next test, a row the table leaves out makes one
        // of the two counts disagree.
        const int listed = static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](auto& r) {
            return r.screen == section.screen && r.section == section.section;
        }));
        EXPECT_EQ(listed, section.rows) << section.screen << " " << section.section;
    }
}

TEST_F(SettingsTree, SectionsHaveTheirHeadersAndRowCounts) {
    for (const TreeSection& expected : expectedSections) {
        const SettingsSectionList sections = screen(top(), expected.screen);
        const auto& section = *sections.at(static_cast<std::size_t>(expected.section));
        // A missing header reads as empty text, which matches the "" in the table.
        EXPECT_EQ(section.headerText().value_or(QString()).toStdString(), expected.header)
            << expected.screen << " " << expected.section;
        EXPECT_EQ(section.headerHeight(), expected.headerHeight);
        EXPECT_EQ(section.rowCount(), expected.rows);
    }
    EXPECT_EQ(top().size(), 3U);
    // Only the last top section is checked for a footer, and it must hold some text.
    EXPECT_FALSE(top().at(2)->footerText().value_or(QString()).isEmpty());
}

TEST_F(SettingsTree, OnePaidEditionSectionStandsInFourScreens) {
    const std::shared_ptr<SettingsSection> paidSection = top().at(1);
    // Compared as shared_ptrs, so each screen must hold the very same section object.
    for (const char* name : {"leather", "texture", "custom"})
        EXPECT_EQ(screen(top(), name).at(1), paidSection) << name;
}

TEST_F(SettingsTree, TheFourPickersStartFromTheStoredColours) {
    // Each picker's starting colour equals the RGB bytes the registered HSL default converts to.
    EXPECT_EQ(m_controller->leatherPicker()->initialColor(), QColor(98, 59, 41));
    EXPECT_EQ(m_controller->pocketPicker()->initialColor(), QColor(114, 76, 58));
    EXPECT_EQ(m_controller->stitchPicker()->initialColor(), QColor(162, 131, 110));
    EXPECT_EQ(m_controller->ribbonPicker()->initialColor(), QColor(127, 159, 95));
}

TEST_F(SettingsTree, KeepsItsViewUnderMemoryPressure) {
    const ui::View* view = m_controller->view();
    m_controller->didReceiveMemoryWarning();
    // The same view pointer after the warning shows the view was neither unloaded nor rebuilt.
    EXPECT_EQ(m_controller->viewIfLoaded(), view);
}

TEST_F(SettingsTree, BelowSystemEightThereIsNoWidgetRow) {
    // At 7.1, userDefaults() is the standard store rather than the suite, so setDefaults runs
    // again before the tree is rebuilt.
    SystemVersion::setText(QStringLiteral("7.1"));
    SettingsManager::setDefaults();
    m_controller = SettingsViewController::initWithDefaultSections();
    EXPECT_EQ(top().at(0)->rowCount(), 7);
    // Only the controller is rebuilt at 8.0; the defaults registered just before still serve.
    SystemVersion::setText(QStringLiteral("8.0"));
    m_controller = SettingsViewController::initWithDefaultSections();
    EXPECT_EQ(top().at(0)->rowCount(), 8);
}

TEST_F(SettingsTree, AStoredValueShowsAsTheParentRowsDetailAndTheChecked) {
    // Value 6 shows as "Mocha" in row 1, so row order on the leather screen is not value order.
    SettingsManager::setSettingWithInt(LeatherColorKey, 6);
    EXPECT_EQ(cellAt("top", 0, 5).detail, "Mocha");
    EXPECT_EQ(cellAt("leather", 0, 1).accessory, "checkmark");
    EXPECT_EQ(cellAt("leather", 0, 0).accessory, "none");
    SettingsManager::setSettingWithBool(KeyboardClicksKey, false);
    EXPECT_EQ(cellAt("top", 0, 1).accessory, "switch off");
}

// Values another version or damage may leave: the rows stay readable and nothing is checked.
class SettingsTreeBadLeather : public SettingsTree,
                               public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(SettingsTreeBadLeather, ShowsNoValueAndNoCheckmark) {
    // Values outside LeatherColorKey's named range leave the parent's detail empty. Only rows 0 to
    // 2 are free rows that could show a checkmark, since later rows are paid rows with a label.
    SettingsManager::setSettingWithInt(LeatherColorKey, GetParam());
    EXPECT_EQ(cellAt("top", 0, 5), (Cell{"Leather Color", "", "disclosure", true}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(cellAt("leather", 0, row).accessory, "none") << row;
    // The Custom row keeps its disclosure whatever value is stored.
    EXPECT_EQ(cellAt("leather", 0, 11).accessory, "disclosure");
}

// Includes both int32 extremes alongside the nearest bad values.
INSTANTIATE_TEST_SUITE_P(OutsideTheRange, SettingsTreeBadLeather,
                         ::testing::Values(-1, 12, 99, INT32_MIN, INT32_MAX));

struct BadColor {
    const char* name;
    QVariant stored;
    Cell shown;
};

class SettingsTreeBadColor : public SettingsTree, public ::testing::WithParamInterface<BadColor> {};

// The raw value goes straight into the store, bypassing SettingsManager's setters, so nothing
// converts it first.
TEST_P(SettingsTreeBadColor, TheColourRowStaysReadable) {
    (void)SettingsManager::userDefaults().setObjectForKey(GetParam().stored,
                                                          CustomLeatherColorKey.text());
    EXPECT_EQ(cellAt("custom", 0, 0), GetParam().shown);
}

// Values that don't decode as a colour (five bytes, text) lose the swatch and the paid detail and
// show a disclosure. Decodable ones, even the default colour or NaN components, show as a black
// swatch with the paid detail.
INSTANTIATE_TEST_SUITE_P(
    Stored, SettingsTreeBadColor,
    ::testing::Values(
        BadColor{"Short",
                 QVariant(QByteArray("\x01\x02\x03\x04\x05", 5)),
                 {"Leather", "", "disclosure", false}},
        BadColor{
            "NoColour", QVariant(HslColor{}.toData()), {"Leather", paid, "swatch 0,0,0", false}},
        BadColor{"Text", QVariant(QStringLiteral("brown")), {"Leather", "", "disclosure", false}},
        BadColor{"NotANumber",
                 QVariant(HslColor{std::nanf(""), std::nanf(""), std::nanf("")}.toData()),
                 {"Leather", paid, "swatch 0,0,0", false}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
