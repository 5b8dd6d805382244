#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class SettingKey;
class ThrobberViewController;
struct CalculatorOutlets;

namespace ui {
class ImageView;
class ViewController;
} // namespace ui

// The look of the tablet organiser: its leather, pocket, stitching and settings ribbon
// recoloured to the chosen leather colour, the stitching shadow's opacity, and the
// background texture behind it with its cross-fade. The tablet screen owns one and calls
// it from its life cycle, its settings observer and its synchronisation with the settings.
// Recolouring blocks the main thread, so a change asked for by the user first puts up the
// activity overlay and does the work on the next turn, once the overlay is on screen.
class TabletTheme {
public:
    // The screen and its outlets are not owned and must outlive the theme; the overlay
    // is laid over the screen's window.
    TabletTheme(ui::ViewController& screen, CalculatorOutlets& outlets);
    ~TabletTheme();
    TabletTheme(const TabletTheme&) = delete;
    TabletTheme& operator=(const TabletTheme&) = delete;

    // Starts decoding the pictures the screen first shows with the chosen settings: the
    // recoloured files already made and the background texture.
    static void preloadImages();
    // Recolours the four images for a leather colour value, shows them, hides a held
    // overlay and records which leather is now on screen.
    void colorizeLeatherWithLeatherColorValue(int value);
    // Whether a recoloured file is missing or another leather colour was chosen.
    [[nodiscard]] bool needsLeatherColorChange() const;
    // Fades from the background on screen to the texture for this value.
    void changeBackgroundToValue(int value);
    [[nodiscard]] bool needsBackgroundChange() const;
    // Chooses the texture that goes with the leather colour (the observer hears it).
    static void changeBackgroundToMatchLeatherColorValue(int value);
    // The path of the image to show: the recoloured file, or the named resource itself
    // when the file could not be made (the user is told once while the alert is up).
    [[nodiscard]] QString colorizeImageToDocumentsFileWithHueAndSaturationAndLightnessAdjustment(
        const QString& imageName, const QString& fileName, double hue, double saturation,
        double lightnessAdjustment);

    enum class Animation { None, Fade };
    // Stitching and its shadow follow the show-stitching setting.
    void applyStitchingVisibility(Animation animation);

    // What the screen does with the theme on appearing, on a changed setting and when it
    // re-reads the settings (launch, return to the foreground).
    void viewWillAppear();
    void settingValueHasChangedForKey(const SettingKey& key);
    void syncWithSettings();

    // The overlay shown while images are recoloured; none when not shown.
    [[nodiscard]] ThrobberViewController* throbber() const { return m_throbber.get(); }
    static constexpr double fadeDuration = 0.5;

private:
    void leatherColorDidChange(int value);
    void showThrobber();
    // Runs the work on the next turn of the run loop, after the frame now pending is drawn.
    void performLater(std::function<void()> work);
    void finishCrossFade(const ui::ImageView* fading, int shownTexture);
    static void reportWriteFailed(const QString& imageName, const QString& fileName);

    ui::ViewController& m_screen;
    CalculatorOutlets& m_outlets;
    std::shared_ptr<ThrobberViewController> m_throbber;
    std::weak_ptr<ThrobberViewController> m_fadingThrobber;
    // Old backgrounds fading out over the new one; each goes when its fade ends.
    std::vector<std::unique_ptr<ui::ImageView>> m_fadingBackgrounds;
    // Deferred work and animation ends do nothing once the theme is gone.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};
