/*
 * Tests the tablet's leather colour and background texture as seen through a launched screen. A
 * forwarding observer sits between the settings store and the screen and records every key
 * written, so a test can count which of the four colour records a recolouring wrote. Each test
 * changes a setting, then advances the test clock so that the work it started finishes. It then
 * checks the stored records, the images shown, the overlay and any alert. The fixture installs the
 * observer after launch and puts the screen back as the observer in teardown.
 */
#include "ScreenFixture.h"

#include <AlertView.h>
#include <HslColor.h>
#include <ImageColorizer.h>
#include <ImageView.h>
#include <RunLoop.h>
#include <SaveFailureAlerts.h>
#include <TabletTheme.h>
#include <ThrobberViewController.h>

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Stands between the store and the screen: passes every change on and keeps the text of
// each key written (run-time keys do not outlive the write).
class ForwardingObserver : public SettingObserver {
public:
    // The key is recorded before it is forwarded, so the count still grows when no screen is set.
    void settingValueHasChangedForKey(const SettingKey& key) override {
        written.push_back(key.text());
        if (screen)
            screen->settingValueHasChangedForKey(key);
    }
    void buttonPressedWithValue(const SettingKey* key) override {
        if (screen)
            screen->buttonPressedWithValue(key);
    }
    // Counts exact text matches since the last clear; a key never written gives 0.
    [[nodiscard]] std::size_t writes(const QString& key) const {
        return std::size_t(std::count(written.begin(), written.end(), key));
    }

    // Not owned; SetUp points it at the launched screen, and while it is null, changes are only
    // recorded.
    CalculatorViewController* screen = nullptr;
    // Tests clear this just before the step they measure, so writes from setup don't count.
    std::vector<QString> written;
};

// The four images each preset recolours; index i here matches index i of LeatherCase::colors.
const std::array<const char*, 4> themeFiles = {
    ImageColorizer::LeatherFileName, ImageColorizer::LeatherPocketFileName,
    ImageColorizer::LeatherStitchFileName, ImageColorizer::SettingsRibbonFileName};

// The fixture's theme images are double density, as on the tablet.
QString themeFilePath(const char* file) {
    // Asks for the scale-2.0 cache path, so every lookup and comparison uses the same file.
    return ImageColorizer::cachesFilePath(QString::fromLatin1(file), 2.0);
}

// The key of the file's colour record.
QString recordKey(const char* file) {
    // Writes to this key show that the file at that path was recoloured.
    return ImageColorizer::recordKeyText(themeFilePath(file));
}

class TabletThemeTest : public ScreenFixture {
protected:
    // The observer goes in only after launch, so writes made during launch are not recorded.
    void SetUp() override {
        ScreenFixture::SetUp();
        launch();
        m_observer.screen = &screen();
        SettingsManager::setSettingObserver(&m_observer);
    }
    // The screen is restored as observer before m_observer is destroyed, and the frame handler is
    // cleared because it may capture a finished test's locals by reference.
    void TearDown() override {
        SettingsManager::setSettingObserver(&screen());
        RunLoop::main().setFrameHandler({});
        ScreenFixture::TearDown();
    }

    [[nodiscard]] TabletTheme& theme() const { return *tablet().theme(); }
    // Yields 0 to 4: how many of the four files had their record written at least once since the
    // last clear.
    [[nodiscard]] std::size_t themeFilesWritten() const {
        return std::size_t(std::count_if(themeFiles.begin(), themeFiles.end(), [&](auto file) {
            return m_observer.writes(recordKey(file)) > 0;
        }));
    }
    // Leaves a colour value chosen and everything it starts finished.
    void chooseLeather(int value) {
        SettingsManager::setSettingWithInt(LeatherColorKey, value);
        // One second of test time lets timers and animations started by the change run to their
        // end.
        m_clock.advance(1.0);
    }
    void returnToForeground() {
        ui::Application::shared().enterBackground();
        ui::Application::shared().enterForeground();
        m_clock.advance(1.0);
    }
    [[nodiscard]] static std::optional<ui::Image> resource(const char* name) {
        return ui::Image::imageNamed(QString::fromLatin1(name));
    }
    // False when either image is missing, so two absent images never count as equal.
    [[nodiscard]] static bool sameImage(const std::optional<ui::Image>& shown,
                                        const std::optional<ui::Image>& expected) {
        return shown && expected && shown->qimage() == expected->qimage();
    }

    ForwardingObserver m_observer;
};

// A leather colour value and what it must give: the preset's (hue, saturation, lightness
// adjustment) for leather, pocket, stitching and ribbon, the shadow's opacity and the
// texture chosen with it (3 stands for "left as it was").
struct LeatherCase {
    int value;
    int preset;
    std::array<HslColor, 4> colors;
    float opacity;
    int texture;
};

// Hues are given in degrees over 360, so all three parts are fractions; the lightness adjustment
// may be negative.
constexpr std::array<HslColor, 4> defaultColors = {{{19.0F / 360, 0.41F, -0.45F},
                                                    {19.0F / 360, 0.32F, -0.32F},
                                                    {24.0F / 360, 0.22F, 0.07F},
                                                    {0.25F, 0.25F, 0.0F}}};
constexpr std::array<HslColor, 4> lightBrownColors = {{{28.0F / 360, 0.25F, 0.13F},
                                                       {28.0F / 360, 0.25F, 0.13F},
                                                       {0.1F, 0.25F, 0.02F},
                                                       {24.0F / 360, 0.25F, -0.08F}}};
constexpr std::array<HslColor, 4> mochaColors = {{{28.0F / 360, 0.2F, -0.72F},
                                                  {28.0F / 360, 0.2F, -0.68F},
                                                  {28.0F / 360, 0.15F, -0.29F},
                                                  {28.0F / 360, 0.19F, 0.43F}}};

class LeatherPresetTest : public TabletThemeTest,
                          public ::testing::WithParamInterface<LeatherCase> {};

TEST_P(LeatherPresetTest, RecoloursTheFourImagesAndChoosesTheTexture) {
    const LeatherCase& c = GetParam();
    // Start from another preset, so every case has to write its files.
    chooseLeather(c.preset == 1 ? 6 : 1);
    // Texture 3 is set first, so a case expecting 3 (value 11) shows the texture left untouched.
    SettingsManager::setSettingWithInt(BackgroundTextureKey, 3);
    m_clock.advance(1.0);
    m_observer.written.clear();

    chooseLeather(c.value);

    for (std::size_t i = 0; i < themeFiles.size(); ++i) {
        const QString key = recordKey(themeFiles[i]);
        SCOPED_TRACE(key.toStdString());
        // Each file must be written exactly once, and its record must hold that file's colour.
        EXPECT_EQ(m_observer.writes(key), 1U);
        EXPECT_EQ(SettingsManager::getDataForSetting(SettingKey(key)), c.colors[i].toData());
    }
    EXPECT_FLOAT_EQ(SettingsManager::getFloatForSetting(StitchingOpacityKey), c.opacity);
    EXPECT_FLOAT_EQ(outlets().vOrganizerStitchingShadow->alpha(), c.opacity);
    EXPECT_EQ(SettingsManager::getIntForSetting(CurrentLeatherColorKey), c.preset);
    EXPECT_EQ(SettingsManager::getIntForSetting(BackgroundTextureKey), c.texture);
    // Stays true when the value is not itself a preset: value 2 maps to preset 0, so 2 ≠ 0 and a
    // change is still due.
    EXPECT_EQ(theme().needsLeatherColorChange(), c.value != c.preset);
    EXPECT_TRUE(sameImage(
        outlets().vOrganizerLeather->image(),
        ui::Image::imageWithContentsOfFile(themeFilePath(ImageColorizer::LeatherFileName))));
    EXPECT_TRUE(sameImage(
        outlets().bSettingsRibbon->imageForState(ui::ControlState::Normal),
        ui::Image::imageWithContentsOfFile(themeFilePath(ImageColorizer::SettingsRibbonFileName))));
}

// Values 0, 1 and 6 are their own presets; 2, 5, 7, 10, 11, 12 and -1 all give preset 0 and differ
// only in the texture they pick.
INSTANTIATE_TEST_SUITE_P(Presets, LeatherPresetTest,
                         ::testing::Values(LeatherCase{0, 0, defaultColors, 0.6766F, 0},
                                           LeatherCase{1, 1, lightBrownColors, 1.0F, 5},
                                           LeatherCase{6, 6, mochaColors, 0.51784F, 5},
                                           LeatherCase{2, 0, defaultColors, 0.6766F, 2},
                                           LeatherCase{5, 0, defaultColors, 0.6766F, 1},
                                           LeatherCase{7, 0, defaultColors, 0.6766F, 4},
                                           LeatherCase{10, 0, defaultColors, 0.6766F, 5},
                                           LeatherCase{11, 0, defaultColors, 0.6766F, 3},
                                           LeatherCase{12, 0, defaultColors, 0.6766F, 0},
                                           LeatherCase{-1, 0, defaultColors, 0.6766F, 0}));

TEST_F(TabletThemeTest, OnlyAChangedColourRecolours) {
    chooseLeather(0);
    m_observer.written.clear();

    // Another value with the same preset: every file is only checked, even a damaged one,
    // whose part then shows the uncoloured resource rather than nothing.
    QFile damaged(themeFilePath(ImageColorizer::LeatherFileName));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    ASSERT_EQ(damaged.write("damaged"), 7);
    damaged.close();
    // Value 2 maps to the same preset 0, so the files are only checked, none is written, and the
    // damaged leather falls back to the raw resource.
    chooseLeather(2);
    EXPECT_EQ(themeFilesWritten(), 0U);
    EXPECT_TRUE(sameImage(outlets().vOrganizerLeather->image(), resource("leather-raw.png")));

    // Preset 6 differs, so all four are rewritten, and the caches folder then holds exactly those
    // four files.
    chooseLeather(6);
    EXPECT_EQ(themeFilesWritten(), 4U);
    EXPECT_EQ(QDir(Paths::cachesDirectory()).entryList(QDir::Files).size(), 4);
}

TEST_F(TabletThemeTest, OverlayIsDrawnBeforeTheRecolouringAndGoesAfterIt) {
    // What each frame drawn before the work showed: the overlay, and whether the work ran.
    std::vector<std::pair<bool, bool>> frames;
    // Runs on each frame, recording whether the overlay is fully shown and whether any colour
    // record has been written yet.
    RunLoop::main().setFrameHandler([&] {
        const ThrobberViewController* overlay = theme().throbber();
        // Counts the overlay as shown only when it is in a window and at full shown alpha, not
        // partway through fading in.
        const bool shown = overlay && overlay->viewIfLoaded()->window() &&
                           overlay->viewIfLoaded()->alpha() == ThrobberViewController::shownAlpha;
        frames.emplace_back(shown, themeFilesWritten() > 0);
    });
    m_observer.written.clear();

    // The setting change alone puts the overlay up; the recolouring waits for a frame.
    SettingsManager::setSettingWithInt(LeatherColorKey, 1);
    ASSERT_NE(theme().throbber(), nullptr);
    EXPECT_EQ(themeFilesWritten(), 0U);
    // Advancing by zero runs the pending frame without moving time forward.
    m_clock.advance(0);

    ASSERT_FALSE(frames.empty());
    // The first frame shows the overlay with nothing written, so the overlay was drawn before the
    // work.
    EXPECT_EQ(frames.front(), std::make_pair(true, false));
    EXPECT_EQ(themeFilesWritten(), 4U);
    EXPECT_EQ(theme().throbber(), nullptr);
    // The theme has let go of the overlay, but its view stays in the window until its fade ends.
    const std::size_t windowViews = m_delegate->window().subviews().size();
    m_clock.advance(ThrobberViewController::fadeDuration);
    EXPECT_EQ(m_delegate->window().subviews().size(), windowViews - 1);
}

TEST_F(TabletThemeTest, CrossFadeEndsWithTheNewTextureAndOneCompletion) {
    ui::ImageView* background = outlets().vBackground;
    // Lets launch-time work settle before the background is measured.
    m_clock.advance(1.0);
    m_observer.written.clear();
    const std::optional<ui::Image> wood = resource("background-default-wood.jpg");
    ASSERT_TRUE(sameImage(background->image(), wood));

    // Value 5 is expected to give the cracked stone picture.
    theme().changeBackgroundToValue(5);

    // The old picture is placed in a single subview covering the background, while the new picture
    // is set underneath it.
    ASSERT_EQ(background->subviews().size(), 1U);
    const auto* fading = dynamic_cast<const ui::ImageView*>(background->subviews().front());
    ASSERT_NE(fading, nullptr);
    EXPECT_TRUE(sameImage(fading->image(), wood));
    EXPECT_EQ(fading->frame(), background->bounds());
    EXPECT_TRUE(sameImage(background->image(), resource("background-cracked-stone.jpg")));
    // At 0.25 s the old picture is partway faded, and the current-texture key is not written yet.
    m_clock.advance(0.25);
    EXPECT_GT(fading->presentationState().alpha, 0.0);
    EXPECT_LT(fading->presentationState().alpha, 1.0);
    EXPECT_EQ(m_observer.writes(CurrentBackgroundTextureKey.text()), 0U);

    // At 0.55 s the fade is over: the subview is gone and the current texture is written once; the
    // extra second shows it is not written again.
    m_clock.advance(0.3);
    EXPECT_TRUE(background->subviews().empty());
    EXPECT_EQ(m_observer.writes(CurrentBackgroundTextureKey.text()), 1U);
    EXPECT_EQ(SettingsManager::getIntForSetting(CurrentBackgroundTextureKey), 5);
    m_clock.advance(1.0);
    EXPECT_EQ(m_observer.writes(CurrentBackgroundTextureKey.text()), 1U);
}

TEST_F(TabletThemeTest, TexturesWithoutImageShowTheWood) {
    // Each row gives the value, the picture expected and the current texture stored. Values 2, 4
    // and 9 show the wood and store 0, so needsBackgroundChange stays true for them.
    for (const auto& [value, image, shown] :
         std::vector<std::tuple<int, const char*, int>>{{1, "background-reclaimed-elm.jpg", 1},
                                                        {2, "background-default-wood.jpg", 0},
                                                        {4, "background-default-wood.jpg", 0},
                                                        {5, "background-cracked-stone.jpg", 5},
                                                        {9, "background-default-wood.jpg", 0}}) {
        SCOPED_TRACE(value);
        SettingsManager::setSettingWithInt(BackgroundTextureKey, value);
        m_clock.advance(TabletTheme::fadeDuration);
        EXPECT_TRUE(sameImage(outlets().vBackground->image(), resource(image)));
        EXPECT_EQ(SettingsManager::getIntForSetting(CurrentBackgroundTextureKey), shown);
        EXPECT_EQ(theme().needsBackgroundChange(), value != shown);
    }
}

TEST_F(TabletThemeTest, FailedWriteAlertsOnceAndShowsTheResource) {
    chooseLeather(0);
    // A plain file where the caches folder should be: nothing can be written below it.
    const QString caches = Paths::cachesDirectory();
    // A plain file replaces the caches folder, so no file can be created below it.
    ASSERT_TRUE(QDir(caches).removeRecursively());
    QFile blocker(caches);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Preset 1 differs from 0, so writes are attempted, and all of them fail.
    chooseLeather(1);

    // One alert names the pictures that could not be written.
    const ui::AlertView* alert = m_delegate->saveFailureAlerts()->alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isShown());
    EXPECT_EQ(alert->title(), "Error");
    const QString leather = themeFilePath(ImageColorizer::LeatherFileName);
    // The alert lists one failed file per line; the leather's line must be among them.
    EXPECT_TRUE(
        alert->message().split(u'\n').contains(SaveFailureAlerts::writeFailedMessageFor(leather)))
        << alert->message().toStdString();
    EXPECT_EQ(SaveFailureAlerts::writeFailedMessageFor(leather),
              "Unable to write file to device: " + leather);
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Okay");
    // The window holds only the screen and one alert, so the failures produce a single alert.
    EXPECT_EQ(m_delegate->window().subviews().size(), 2U); // the screen and one alert
    const QString source = QDir(testResourceDirectory()).filePath("leather-raw.png");
    // When writing fails, the method returns the source resource's path instead of the cache path.
    EXPECT_EQ(theme().colorizeImageToDocumentsFileWithHueAndSaturationAndLightnessAdjustment(
                  "leather-raw.png", ImageColorizer::LeatherFileName, 0.1, 0.2, 0.3),
              source);
    EXPECT_TRUE(sameImage(outlets().vOrganizerLeather->image(),
                          ui::Image::imageWithContentsOfFile(source)));
    EXPECT_TRUE(outlets().vOrganizerStitching->image().has_value());
    EXPECT_EQ(themeFilesWritten(), 0U);

    // Once the folder is back, the next synchronisation makes the images.
    ASSERT_TRUE(QFile::remove(caches));
    EXPECT_TRUE(theme().needsLeatherColorChange());
    screen().syncUIWithSettings();
    m_clock.advance(1.0);
    EXPECT_EQ(themeFilesWritten(), 4U);
    EXPECT_FALSE(theme().needsLeatherColorChange());
}

TEST_F(TabletThemeTest, ReturnToForegroundRemakesOnlyTheMissingFile) {
    chooseLeather(6);
    m_observer.written.clear();
    // With all four files present, returning to the foreground shows no overlay and writes
    // nothing.
    returnToForeground();
    EXPECT_EQ(theme().throbber(), nullptr);
    EXPECT_EQ(themeFilesWritten(), 0U);

    // Only the pocket file is removed, so the next foreground has exactly one image to remake.
    ASSERT_TRUE(QFile::remove(themeFilePath(ImageColorizer::LeatherPocketFileName)));
    ASSERT_TRUE(theme().needsLeatherColorChange());
    ui::Application::shared().enterBackground();
    ui::Application::shared().enterForeground();
    // The overlay is up as soon as the app enters the foreground, before any clock advance.
    EXPECT_NE(theme().throbber(), nullptr);
    m_clock.advance(1.0);

    EXPECT_EQ(themeFilesWritten(), 1U);
    EXPECT_EQ(m_observer.writes(recordKey(ImageColorizer::LeatherPocketFileName)), 1U);
    EXPECT_FALSE(theme().needsLeatherColorChange());
    EXPECT_EQ(theme().throbber(), nullptr);
}

TEST_F(TabletThemeTest, HiddenStitchingKeepsItsShadowHidden) {
    SettingsManager::setSettingWithBool(ShowLeatherStitchingKey, false);
    m_clock.advance(TabletTheme::fadeDuration);
    EXPECT_EQ(outlets().vOrganizerStitching->presentationState().alpha, 0.0);
    EXPECT_EQ(outlets().vOrganizerStitchingShadow->presentationState().alpha, 0.0);

    // Choosing preset 6 stores its opacity, but the shadow stays at 0 while the stitching is
    // hidden.
    chooseLeather(6);
    EXPECT_FLOAT_EQ(SettingsManager::getFloatForSetting(StitchingOpacityKey), 0.51784F);
    EXPECT_EQ(outlets().vOrganizerStitchingShadow->alpha(), 0.0);

    SettingsManager::setSettingWithBool(ShowLeatherStitchingKey, true);
    m_clock.advance(TabletTheme::fadeDuration);
    EXPECT_EQ(outlets().vOrganizerStitching->presentationState().alpha, 1.0);
    // Showing the stitching again fades the shadow to the stored opacity, not to 1.
    EXPECT_FLOAT_EQ(outlets().vOrganizerStitchingShadow->presentationState().alpha, 0.51784F);
}

// The pictures decoded ahead at launch are the ones of the colour then chosen: a colour
// chosen after the decode began shows its own newly made files, not the old ones.
TEST_F(TabletThemeTest, PreloadedImagesGiveWayToNewlyMadeOnes) {
    chooseLeather(1);
    const std::optional<ui::Image> brown =
        ui::Image::imageWithContentsOfFile(themeFilePath(ImageColorizer::LeatherFileName));
    TabletTheme::preloadImages();
    // Waiting on the pool lets the preload finish before the next colour is chosen.
    QThreadPool::globalInstance()->waitForDone();
    chooseLeather(6);
    const std::optional<ui::Image> mocha =
        ui::Image::imageWithContentsOfFile(themeFilePath(ImageColorizer::LeatherFileName));
    ASSERT_TRUE(brown && mocha);
    // The two presets' files differ, which gives the final comparison its meaning.
    EXPECT_FALSE(sameImage(brown, mocha));
    EXPECT_TRUE(sameImage(outlets().vOrganizerLeather->image(), mocha));
}

} // namespace
