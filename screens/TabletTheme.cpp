/*
 * Recolours the organiser's four leather images to the chosen leather colour, cross-fades the
 * background texture, and shows the stitching and its shadow as the settings say. One table of
 * images drives preloading, recolouring and the check for missing files, so the three stay in
 * step. A change the user makes puts up the activity overlay first, then runs the recolouring
 * through performLater on the next run-loop turn. Deferred work and animation ends hold only a
 * weak reference to m_lifeToken, so they do nothing once the theme is destroyed. The Current*
 * settings record what is on screen, and the needs* checks compare them with the chosen values.
 */
#include "TabletTheme.h"

#include "BackgroundTexture.h"
#include "CalculatorOutlets.h"
#include "ImageColorizer.h"
#include "LeatherPreset.h"
#include "ThrobberViewController.h"

#include <Button.h>
#include <Image.h>
#include <ImageView.h>
#include <NotificationCenter.h>
#include <RunLoop.h>
#include <SaveOutcome.h>
#include <SettingKeys.h>
#include <SettingsManager.h>

#include <QFile>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace {

using ImageLoad = std::function<std::optional<ui::Image>()>;
using ShowImage = void (*)(CalculatorOutlets&, ImageLoad);

// A recoloured image of the organiser: its uncoloured resource, its file in the caches
// folder, which of the preset's colours it takes and where it is shown.
struct ThemeImage {
    // Resource name of the uncoloured image, given to the colouriser and used by imageNamed as the
    // fallback.
    const char* source;
    // Name of the recoloured file in the caches folder, also used to test whether that file
    // already exists.
    const char* file;
    // Member pointer into LeatherPreset for this image's hue, saturation and lightness, read as
    // preset.*color.
    ThemeColor LeatherPreset::*color;
    // Hands the image loader to the right outlet.
    ShowImage show;
};

// The large pictures are read only when first drawn: at launch their decodes, started
// ahead, go on while the rest of the screen is built.
void showIn(ui::ImageView* view, ImageLoad load) {
    // A null outlet, such as one whose view is not loaded, leaves the loader unused.
    if (view)
        view->setImageWhenNeeded(std::move(load));
}

// The order matters for front(): the leather entry's resource gives the scale for every cache path
// checked in needsLeatherColorChange.
const std::array<ThemeImage, 4> themeImages = {{
    {"leather-raw.png", ImageColorizer::LeatherFileName, &LeatherPreset::leather,
     [](CalculatorOutlets& o, ImageLoad load) { showIn(o.vOrganizerLeather, std::move(load)); }},
    {"leather-pocket-raw.png", ImageColorizer::LeatherPocketFileName, &LeatherPreset::pocket,
     [](CalculatorOutlets& o, ImageLoad load) {
         showIn(o.vOrganizerLeatherPocket, std::move(load));
     }},
    {"leather-stitch-raw.png", ImageColorizer::LeatherStitchFileName, &LeatherPreset::stitching,
     [](CalculatorOutlets& o, ImageLoad load) { showIn(o.vOrganizerStitching, std::move(load)); }},
    {"settings-ribbon-raw.png", ImageColorizer::SettingsRibbonFileName,
     &LeatherPreset::settingsRibbon,
     [](CalculatorOutlets& o, ImageLoad load) {
         // The ribbon is a button, so its image is loaded at once rather than when first drawn.
         if (o.bSettingsRibbon)
             o.bSettingsRibbon->setImage(load(), ui::ControlState::Normal);
     }},
}};

// The image at the path, or the uncoloured resource when that file cannot be read (one
// damaged after its colour was recorded), so the organiser never loses a part.
std::optional<ui::Image> loadShownImage(const QString& path, const QString& source) {
    // An empty path skips the file read and goes straight to the resource.
    std::optional<ui::Image> image;
    if (!path.isEmpty())
        image = ui::Image::imageWithContentsOfFile(path);
    return image ? image : ui::Image::imageNamed(source);
}

QString backgroundImageName(int value) {
    // The value goes through shownTexture before naming, the same mapping that
    // changeBackgroundToValue records as on screen.
    return BackgroundTexture::imageName(BackgroundTexture::shownTexture(value));
}

} // namespace

TabletTheme::TabletTheme(ui::ViewController& screen, CalculatorOutlets& outlets)
    : m_screen(screen), m_outlets(outlets) {}

// An overlay keeps itself alive while shown, so one still up (or fading out) is taken
// away with the theme.
TabletTheme::~TabletTheme() {
    // hide(false) removes the overlay at once and ends the reference it holds to itself.
    if (m_throbber)
        m_throbber->hide(false);
    // A fading overlay is held only weakly; if its fade has already ended, lock fails and nothing
    // is done.
    if (const std::shared_ptr<ThrobberViewController> fading = m_fadingThrobber.lock())
        fading->hide(false);
}

void TabletTheme::preloadImages() {
    // Reads the chosen colour, not the one recorded as shown, so the files preloaded are the ones
    // the screen will ask for.
    const LeatherPreset preset =
        LeatherPreset::forLeatherColorValue(SettingsManager::getIntForSetting(LeatherColorKey));
    for (const ThemeImage& image : themeImages) {
        const ThemeColor& color = preset.*image.color;
        // Nothing is recoloured here; when no path comes back, that image is simply not preloaded.
        if (const std::optional<QString> path = ImageColorizer::recolouredFile(
                QString::fromLatin1(image.source), QString::fromLatin1(image.file), color.hue,
                color.saturation, color.lightnessAdjustment))
            ui::Image::preloadFile(*path);
    }
    ui::Image::preloadNamed({backgroundImageName(
        SettingsManager::getIntForSetting(BackgroundTextureKey))});
}

void TabletTheme::colorizeLeatherWithLeatherColorValue(int value) {
    const LeatherPreset preset = LeatherPreset::forLeatherColorValue(value);
    // The opacity is stored even while stitching is hidden, so applyStitchingVisibility can
    // restore it when stitching is shown again.
    const float opacity = preset.stitchingShadowOpacity();
    SettingsManager::setSettingWithFloat(StitchingOpacityKey, opacity);
    if (SettingsManager::getBoolForSetting(ShowLeatherStitchingKey) &&
        m_outlets.vOrganizerStitchingShadow)
        m_outlets.vOrganizerStitchingShadow->setAlpha(opacity);
    for (const ThemeImage& image : themeImages) {
        const QString source = QString::fromLatin1(image.source);
        const ThemeColor& color = preset.*image.color;
        // Always yields a path: the caches file, or the uncoloured resource's path when the write
        // fails.
        const QString path = colorizeImageToDocumentsFileWithHueAndSaturationAndLightnessAdjustment(
            source, QString::fromLatin1(image.file), color.hue, color.saturation,
            color.lightnessAdjustment);
        // The loader captures both paths by value, so it can run after this loop has ended, when
        // the view is first drawn.
        image.show(m_outlets, [path, source] { return loadShownImage(path, source); });
    }
    // The overlay fades out and only a weak reference is kept, so the destructor can still remove
    // it if the theme goes mid-fade.
    if (m_throbber) {
        m_throbber->hide(true);
        m_fadingThrobber = std::exchange(m_throbber, nullptr);
    }
    // Recorded last, after every image is shown, so needsLeatherColorChange keeps reporting a
    // change until the recolouring has run to the end.
    SettingsManager::setSettingWithInt(CurrentLeatherColorKey, preset.number);
}

bool TabletTheme::needsLeatherColorChange() const {
    // The files are made from the uncoloured images at their scale, found without decoding
    // the leather on screen.
    const double scale =
        ui::Image::namedImageScale(QString::fromLatin1(themeImages.front().source)).value_or(1.0);
    const bool missing =
        std::any_of(themeImages.begin(), themeImages.end(), [&](const auto& image) {
            return !QFile::exists(
                ImageColorizer::cachesFilePath(QString::fromLatin1(image.file), scale));
        });
    // Example: leather 3 chosen and 2 recorded, with all files present: missing is false, but 3 !=
    // 2, so a change is needed.
    return missing || SettingsManager::getIntForSetting(LeatherColorKey) !=
                          SettingsManager::getIntForSetting(CurrentLeatherColorKey);
}

void TabletTheme::changeBackgroundToValue(int value) {
    ui::ImageView* background = m_outlets.vBackground;
    if (!background)
        return;
    // The old texture lies on top and fades out, so the new one shows through it.
    auto fading = std::make_unique<ui::ImageView>(background->bounds());
    // The copy takes the old image before setImageNamed replaces it below.
    fading->setImage(background->image());
    fading->setAlpha(1.0);
    background->addSubview(fading.get());
    // Computed now, so the completion records the texture this call showed even if a later change
    // overlaps this fade.
    const int shown = BackgroundTexture::shownTexture(value);
    background->setImageNamed(backgroundImageName(value));
    // Several fades can overlap; each keeps its own view in the vector until its completion
    // removes it.
    ui::ImageView* view = m_fadingBackgrounds.emplace_back(std::move(fading)).get();
    ui::View::animateWithDuration(
        fadeDuration, [view] { view->setAlpha(0.0); },
        [this, alive = std::weak_ptr<int>(m_lifeToken), view, shown](bool) {
            if (!alive.expired())
                finishCrossFade(view, shown);
        });
}

void TabletTheme::finishCrossFade(const ui::ImageView* fading, int shownTexture) {
    // The view is found by pointer; one already gone from the vector is skipped, but the shown
    // texture is still recorded.
    const auto it = std::find_if(m_fadingBackgrounds.begin(), m_fadingBackgrounds.end(),
                                 [fading](const auto& view) { return view.get() == fading; });
    if (it != m_fadingBackgrounds.end()) {
        (void)(*it)->removeFromSuperview();
        m_fadingBackgrounds.erase(it);
    }
    // Recorded only when the fade ends, so needsBackgroundChange stays true until then.
    SettingsManager::setSettingWithInt(CurrentBackgroundTextureKey, shownTexture);
}

bool TabletTheme::needsBackgroundChange() const {
    return SettingsManager::getIntForSetting(BackgroundTextureKey) !=
           SettingsManager::getIntForSetting(CurrentBackgroundTextureKey);
}

void TabletTheme::changeBackgroundToMatchLeatherColorValue(int value) {
    // A leather colour with no matching texture leaves the setting unchanged.
    if (const std::optional<int> texture = BackgroundTexture::textureForLeatherColorValue(value))
        SettingsManager::setSettingWithInt(BackgroundTextureKey, *texture);
}

QString TabletTheme::colorizeImageToDocumentsFileWithHueAndSaturationAndLightnessAdjustment(
    const QString& imageName, const QString& fileName, double hue, double saturation,
    double lightnessAdjustment) {
    // When the cache write fails, the user is told and the image falls back to its resource.
    if (const std::optional<QString> path = ImageColorizer::colorizeImageToCachesFile(
            imageName, fileName, hue, saturation, lightnessAdjustment))
        return *path;
    reportWriteFailed(imageName, fileName);
    return ImageColorizer::sourceImagePath(imageName);
}

void TabletTheme::reportWriteFailed(const QString& imageName, const QString& fileName) {
    // The app's one alert for files names it, and takes in the other images of the same
    // recolouring instead of stacking an alert for each.
    const QString path = ImageColorizer::cachesFilePath(
        fileName, ui::Image::namedImageScale(imageName).value_or(0.0));
    NotificationCenter::defaultCenter().postNotificationName(FileWriteFailedNotification, nullptr,
                                                             {{SaveOutcome::pathKey, path}});
}

void TabletTheme::applyStitchingVisibility(Animation animation) {
    const bool shown = SettingsManager::getBoolForSetting(ShowLeatherStitchingKey);
    // Hidden stitching takes its shadow to 0 too; the stored opacity is read only when stitching
    // is shown.
    const double shadow = shown ? SettingsManager::getFloatForSetting(StitchingOpacityKey) : 0.0;
    const auto apply = [this, shown, shadow] {
        if (m_outlets.vOrganizerStitching)
            m_outlets.vOrganizerStitching->setAlpha(shown ? 1.0 : 0.0);
        if (m_outlets.vOrganizerStitchingShadow)
            m_outlets.vOrganizerStitchingShadow->setAlpha(shadow);
    };
    // settingValueHasChangedForKey asks for Fade; appearing and syncing apply the values at once.
    if (animation == Animation::Fade)
        ui::View::animateWithDuration(fadeDuration, apply);
    else
        apply();
}

void TabletTheme::viewWillAppear() {
    applyStitchingVisibility(Animation::None);
    // The background is cross-faded to the chosen texture even when it is unchanged, which also
    // records it as current once the fade ends.
    changeBackgroundToValue(SettingsManager::getIntForSetting(BackgroundTextureKey));
}

void TabletTheme::settingValueHasChangedForKey(const SettingKey& key) {
    // Keys are compared by address, so only the global key objects match, not equal copies.
    if (&key == &BackgroundTextureKey)
        changeBackgroundToValue(SettingsManager::getIntForSetting(BackgroundTextureKey));
    else if (&key == &ShowLeatherStitchingKey)
        applyStitchingVisibility(Animation::Fade);
    else if (&key == &LeatherColorKey)
        leatherColorDidChange(SettingsManager::getIntForSetting(LeatherColorKey));
}

void TabletTheme::leatherColorDidChange(int value) {
    showThrobber();
    // Two queued turns, run in order after the overlay is drawn; the second sets
    // BackgroundTextureKey, which brings the cross-fade back through this observer.
    performLater([this, value] { colorizeLeatherWithLeatherColorValue(value); });
    performLater([value] { changeBackgroundToMatchLeatherColorValue(value); });
}

void TabletTheme::syncWithSettings() {
    applyStitchingVisibility(Animation::None);
    // Stitching is applied every time; the overlay and the work follow only when something
    // differs.
    if (!needsBackgroundChange() && !needsLeatherColorChange())
        return;
    showThrobber();
    // The background starts fading at once; only the recolouring waits a turn behind the overlay.
    changeBackgroundToValue(SettingsManager::getIntForSetting(BackgroundTextureKey));
    const int leather = SettingsManager::getIntForSetting(LeatherColorKey);
    performLater([this, leather] { colorizeLeatherWithLeatherColorValue(leather); });
}

// An overlay still held from an earlier change goes at once: it keeps itself alive
// while shown, so a replaced one would otherwise stay over the screen for good.
void TabletTheme::showThrobber() {
    if (m_throbber)
        m_throbber->hide(false);
    m_throbber = ThrobberViewController::showThrobberAnimated(m_screen, false);
}

void TabletTheme::performLater(std::function<void()> work) {
    // A delay of 0 queues the work behind the current turn, so a frame with the overlay is drawn
    // first.
    RunLoop::main().performAfterDelay(
        0, [alive = std::weak_ptr<int>(m_lifeToken), work = std::move(work)] {
            // Work queued before the theme was destroyed is dropped here instead of running on a
            // freed object.
            if (!alive.expired())
                work();
        });
}
