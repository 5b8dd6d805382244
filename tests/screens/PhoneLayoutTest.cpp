/*
 * Checks the phone screen's landscape geometry: how an ad banner squeezes both calculator layers,
 * how open side panels narrow the display labels and reshape the notes text, how panels close and
 * reopen across rotation, the one-time fitting of panels, the reach of a panel's menu button, and
 * the first rendered frames. Each test launches the phone screen through PhoneFixture, writing any
 * setting the case depends on before launchPhone. It then rotates the device and advances m_clock
 * so animations finish before frames, transforms and alphas are read.
 */
#include "PhoneFixture.h"

#include <ActionSheet.h>
#include <ImageView.h>
#include <LogTableViewController.h>
#include <NotesTextContainer.h>
#include <OffscreenRenderer.h>
#include <PaintingView.h>
#include <TableView.h>
#include <TextView.h>

#include <QDir>

namespace {

// The panels are built 343 points high with a 3-point border; the screen is 320 high in
// landscape.
constexpr double panelScale = 320.0 / 340.0;

// One banner case. For example, buttonHeight 10 gives a band of 32 + 10 = 42, while -4 still gives
// 32, so a negative height adds nothing to the banner's own height.
struct BannerCase {
    double buttonHeight;
    double band; // points freed at the bottom of either layer
};

class PhoneBannerTest : public PhoneFixture, public ::testing::WithParamInterface<BannerCase> {};

// Both layers must scale vertically by the band and keep their tops, so the freed strip lies at
// the bottom, and hiding the ad must undo all of it.
TEST_P(PhoneBannerTest, ABannerSqueezesBothLayersFromTheTopAndHidingItRestoresThem) {
    launchPhone();
    toLandscape();
    ui::View* std = outlets().vStdCalculator;
    ui::View* sci = phoneOutlets().vSciCalcButtonsAndDisplay;
    const double stdTop = std->frame().top();
    const double sciTop = sci->frame().top();

    // The banner is as wide as the landscape screen's long side, 568 points.
    phone().willShowAdOfSizeWithButtonHeight(QSizeF(568, 32), GetParam().buttonHeight);
    m_clock.advance(0.3);
    EXPECT_EQ(phone().mostRecentAdSize(), QSizeF(568, 32));
    // The portrait layer is 568 high, so a band of 32 gives 1 - 32/568 ≈ 0.9437. The expected
    // value is rounded through float, so the match is with a float-precision scale.
    EXPECT_DOUBLE_EQ(yScale(std), static_cast<float>(1 - GetParam().band / 568));
    // The landscape layer is 320 high: a band of 32 gives 0.9, and a band of 62 gives about 0.806.
    const auto g = static_cast<float>(1 - GetParam().band / 320);
    EXPECT_DOUBLE_EQ(yScale(sci), g);
    EXPECT_DOUBLE_EQ(std->frame().top(), stdTop);
    EXPECT_DOUBLE_EQ(sci->frame().top(), sciTop);
    // With a band of 42, the landscape layer now ends at 278 instead of 320.
    EXPECT_NEAR(sci->frame().bottom(), 320 - GetParam().band, 1e-3);
    // The tabs' scale compounds the banner squeeze with the panel fit: 0.9 × 320/340 ≈ 0.847 for a
    // band of 32.
    for (ViewTab* tab : {outlets().vNotesTab, outlets().vLogTab})
        EXPECT_NEAR(yScale(tab), g * panelScale, 1e-6);

    phone().willHideAd();
    m_clock.advance(0.3);
    EXPECT_DOUBLE_EQ(yScale(std), 1);
    EXPECT_DOUBLE_EQ(yScale(sci), 1);
    // After hiding, the reported ad size falls back to zero instead of keeping the last banner's
    // size.
    EXPECT_EQ(phone().mostRecentAdSize(), QSizeF(0, 0));
    for (ViewTab* tab : {outlets().vNotesTab, outlets().vLogTab})
        EXPECT_NEAR(yScale(tab), panelScale, 1e-6);
}

// The banner's buttons stand on its top edge: their whole height adds to the band.
INSTANTIATE_TEST_SUITE_P(ButtonHeights, PhoneBannerTest,
                         ::testing::Values(BannerCase{0, 32}, BannerCase{-4, 32},
                                           BannerCase{10, 42}, BannerCase{30, 62},
                                           BannerCase{4, 36}));

// Which panels start open, whether the display labels should move right for them, and whether the
// notes text should carve out one rect around the log tab.
struct PanelCase {
    bool notesOpen;
    bool logOpen;
    bool narrowed;
    bool notesAvoidLogTab;
};

class PhoneDisplayTest : public PhoneFixture, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PhoneDisplayTest, TheLandscapeLabelsMakeRoomForAnOpenPanel) {
    SettingsManager::setSettingWithBool(NotesTabLocationKey, GetParam().notesOpen);
    SettingsManager::setSettingWithBool(LogTabLocationKey, GetParam().logOpen);
    launchPhone();
    toLandscape();
    const ui::View* display = phoneOutlets().vDisplay;
    const double width = display->bounds().width();
    // The labels end just inside the display image, at 154/157 of its width minus one point: an
    // image 314 wide gives 307.
    const double labelsEnd =
        154.0 / 157 * phoneOutlets().landscapeDisplayImage->frame().width() - 1;
    // Any open panel shifts the labels right. A display 480 wide would give 480 × 0.41737288 - 7 ≈
    // 193.3.
    const double shift = GetParam().narrowed ? width * 0.41737288 - 7 : 0;
    for (const ui::Label* label : {outlets().displayLabel, outlets().equationLabel})
        EXPECT_NEAR(label->frame().right(), labelsEnd, 1e-9);
    EXPECT_NEAR(outlets().displayLabel->frame().left(), 7 + shift, 1e-9);
    // The equation label starts 2 points right of the angle-mode label, so it moves by the same
    // shift.
    EXPECT_NEAR(outlets().equationLabel->frame().left(),
                outlets().lDegRadMode->frame().right() + 2 + shift, 1e-9);
    // A display 77 high gives a display label 77 × 47/77 - 7 = 40 high.
    EXPECT_NEAR(outlets().displayLabel->frame().height(), display->bounds().height() * 47 / 77 - 7,
                1e-9);
    const std::vector<QRectF> excluded = outlets().vNotesPainting->textContainer().rectsToExclude();
    // Only notes open with the log closed makes the notes text avoid the log tab, as the four
    // cases below set out.
    EXPECT_EQ(excluded.size(), GetParam().notesAvoidLogTab ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(Panels, PhoneDisplayTest,
                         ::testing::Values(PanelCase{false, false, false, false},
                                           PanelCase{false, true, true, false},
                                           PanelCase{true, false, true, true},
                                           PanelCase{true, true, true, false}));

class PhoneLayoutTest : public PhoneFixture {};

// The panel setting outlives portrait: rotating to portrait closes the panel on screen but keeps
// NotesTabLocationKey true, so turning back reopens it.
TEST_F(PhoneLayoutTest, RotatingWithAPanelOpenClosesItInPortraitAndReopensIt) {
    SettingsManager::setSettingWithBool(NotesTabLocationKey, true);
    launchPhone();
    toLandscape();
    ViewTab& notes = *outlets().vNotesTab;
    // An open panel sits centred at its tab's viewMaxX, and a closed one at viewMinX.
    EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), notes.viewMaxX());
    EXPECT_DOUBLE_EQ(outlets().vLog->center().x(), outlets().vLogTab->viewMinX());
    EXPECT_EQ(phone().currentCalculator(), outlets().vSciCalculator);
    EXPECT_TRUE(outlets().vStdCalculator->isHidden());
    EXPECT_EQ(outlets().vSciCalculator->alpha(), 1);
    EXPECT_TRUE(notes.isScalingEnabled());
    // Kept so that the reopened layout can be checked against it after the round trip.
    const double narrowedLeft = outlets().displayLabel->frame().left();
    EXPECT_GT(narrowedLeft, 200);
    // An open panel ends at 0.41979166666667 of the long side.
    EXPECT_NEAR(outlets().vNotes->frame().right(), 0.41979166666667 * 568, 1e-3);

    toPortrait();
    EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), notes.viewMinX());
    EXPECT_EQ(phone().currentCalculator(), outlets().vStdCalculator);
    EXPECT_TRUE(outlets().vSciCalculator->isHidden());
    EXPECT_EQ(outlets().vStdCalculator->alpha(), 1);
    EXPECT_TRUE(notes.isScalingEnabled());
    EXPECT_TRUE(SettingsManager::getBoolForSetting(NotesTabLocationKey));

    toLandscape();
    EXPECT_DOUBLE_EQ(outlets().vNotes->center().x(), notes.viewMaxX());
    EXPECT_DOUBLE_EQ(outlets().displayLabel->frame().left(), narrowedLeft);
    EXPECT_NEAR(yScale(&notes), panelScale, 1e-6);
}

// The tabs get the panelScale fit at the first launch in the process only. A later layout pass and
// a second launch keep a scale of 1.
TEST_F(PhoneLayoutTest, ThePanelsAreFittedOnceInTheLifeOfTheProcess) {
    launchPhone();
    EXPECT_NEAR(phone().initialTabYScale(), panelScale, 1e-12);
    // The landscape layer is already sized to the full landscape screen, although the screen
    // starts in portrait.
    EXPECT_EQ(outlets().vSciCalculator->frame(), QRectF(0, 0, 568, 320));
    // (7.5 - 126) × 320/340 ≈ -111.53.
    EXPECT_NEAR(outlets().vLogTab->viewMinX(), (7.5F - 126) * panelScale, 1e-4);
    // The log table spans the part of its panel that an open panel shows.
    const auto fraction = static_cast<float>(0.41979166666667 / panelScale);
    // fraction = 0.41979… × 340/320 ≈ 0.44603, and 0.44603 × 568 ≈ 253.34. Less the two 126-point
    // widths, that leaves 1.34, so x ≈ 2.5 - 1.34 = 1.16 and the width is ≈ 252 - 1.16 - 5 =
    // 245.84.
    const auto x = static_cast<float>(2.5 - (fraction * 568.0 - 126 - 126));
    const QRectF table = screen().logController()->tableView()->frame();
    EXPECT_EQ(table.x(), x);
    EXPECT_EQ(table.width(), static_cast<float>(252 - x - 5));
    EXPECT_EQ(table.top(), 10);
    // The notes text takes the same horizontal span as the log table, 285 points high from the
    // same top.
    EXPECT_EQ(outlets().vNotesPainting->textNotes().frame(), QRectF(x, 10, table.width(), 285));
    EXPECT_EQ(outlets().vNotesPainting->imageFileName(), QStringLiteral("iphone-paper.png"));

    // A later layout pass and a second screen leave the panels as they are.
    phone().viewWillLayoutSubviews();
    // The first launch's screen has laid itself out again and a new screen is launched, yet the
    // scale stays at 1.
    launchPhone();
    EXPECT_EQ(phone().initialTabYScale(), 1.0);
    EXPECT_EQ(yScale(outlets().vLogTab), 1.0);
}

TEST_F(PhoneLayoutTest, AnOpenPanelsMenuButtonsAreInReachAndOpenTheirMenus) {
    SettingsManager::setSettingWithBool(LogTabLocationKey, true);
    launchPhone();
    toLandscape();
    ui::Button* actions = outlets().bLogAction;
    // Converting to a null view gives window coordinates, so the button must lie inside the
    // 320-point-high landscape window.
    const QRectF onScreen = actions->convertRectToView(actions->bounds(), nullptr);
    EXPECT_GT(onScreen.left(), 0);
    EXPECT_LT(onScreen.bottom(), 320);
    // Below the log table, not over its rows.
    EXPECT_GE(actions->frame().top(), screen().logController()->tableView()->frame().bottom());
    // The action sheet is looked for only after its show duration has passed.
    tap(*actions);
    m_clock.advance(ui::ActionSheet::duration);
    ASSERT_NE(screen().panelActionSheet(), nullptr);
    EXPECT_TRUE(screen().panelActionSheet()->isShown());
}

// The first drawn frame in each orientation, with the app's own key images where the
// build made them; the pictures are left in the test's build folder to look at.
TEST_F(PhoneLayoutTest, PortraitAndLandscapePictures) {
#ifdef CALC_RESOURCES_DIR
    // Without this macro, the images come from whatever resource directory the bundle already
    // uses.
    ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCES_DIR));
#endif
    launchPhone();
    // Renders the whole window at scale 2 and saves it only when CALC_PICTURE_DIR is defined;
    // otherwise name goes unused.
    const auto picture = [this]([[maybe_unused]] const char* name) {
        const QImage image = ui::OffscreenRenderer::render(m_delegate->window(), 2.0);
#ifdef CALC_PICTURE_DIR
        image.save(QDir(QStringLiteral(CALC_PICTURE_DIR)).filePath(QString::fromLatin1(name)));
#endif
        return image;
    };
    const QImage portrait = picture("phone-portrait.png");
    // A 320 × 568 point window at scale 2.
    ASSERT_EQ(portrait.size(), QSize(640, 1136));
    const QColor display(206, 214, 196);
    EXPECT_EQ(portrait.pixelColor(40, 60), display);
    // The portrait keys cover the lower part; the landscape layer shows nowhere.
    const QPointF seven = phoneKey(QStringLiteral("7"))->frame().center() * 2;
    EXPECT_NE(portrait.pixelColor(seven.toPoint()), QColor(24, 22, 21));

    toLandscape();
    const QImage landscape = picture("phone-landscape.png");
    ASSERT_EQ(landscape.size(), QSize(1136, 640));
    // The point (300, 12) in the landscape display, doubled into pixels.
    EXPECT_EQ(landscape.pixelColor(2 * 300, 2 * 12), display);
    const QPointF sin = phoneKey(QStringLiteral("ln"))->frame().center() * 2;
    EXPECT_NE(landscape.pixelColor(sin.toPoint()), QColor(24, 22, 21));
}

} // namespace
