// The tablet screen's life cycle, its settings popover and its answers to the settings.
#include "iPadViewController.h"

#include "CalculatorInterface.h"
#include "CalculatorOutlets.h"
#include "CompactScreenSwitch.h"
#include "CompactViewController.h"
#include "SettingsHint.h"
#include "TabletInterface.h"
#include "TabletTheme.h"
#include "TutorialViewController.h"

#include <Calculator.h>
#include <Control.h>
#include <PaintingView.h>
#include <PopoverController.h>
#include <PopoverSettingsViewController.h>
#include <SettingKeys.h>
#include <SettingsManager.h>
#include <SwipeGestureRecognizer.h>
#include <SystemLog.h>
#include <View.h>

iPadViewController::iPadViewController(std::unique_ptr<CalculatorInterface> interface)
    : CalculatorViewController(std::move(interface)), m_hint(std::make_unique<SettingsHint>()),
      m_compactScreen(std::make_unique<CompactScreenSwitch>(
          *this, [this](bool shown) { compactScreenShown(shown); })) {}

void iPadViewController::compactScreenShown(bool shown) {
    // On the desktop the keyboard stays with the window: typed keys act on the compact
    // screen while it shows, and the focus check goes on (this screen, covered by it,
    // would otherwise pause the check until it shows again).
    CompactViewController* compact = m_compactScreen->compactViewController();
    keyboardEntry().setTarget(shown ? compact : nullptr);
    // Keys typed while the compact screen came or went acted on the screen that still had
    // them: the one that takes them now shows what the engine holds.
    if (shown && compact)
        compact->showCalculatorState();
    else if (!shown)
        showCalculatorState();
    if (shown)
        setIgnoreKeyboardCheck(false);
}

iPadViewController::~iPadViewController() = default;

void iPadViewController::preloadImages() {
    // The organiser's and the background's pictures are large and first taken when drawn:
    // they decode after the keys' pictures, which the interface's building waits for.
    CalculatorViewController::preloadImages();
    TabletTheme::preloadImages();
}

void iPadViewController::viewDidLoad() {
    CalculatorViewController::viewDidLoad();
    m_isSwipingDown = false;
    addSwipeRecognizer(ui::SwipeDirection::Up);
    addSwipeRecognizer(ui::SwipeDirection::Down);
    m_hint->setView(outlets().vTouchMe);
    // The organiser shows its leather before the screen first appears, without the overlay.
    m_theme = std::make_unique<TabletTheme>(*this, outlets());
    m_theme->colorizeLeatherWithLeatherColorValue(
        SettingsManager::getIntForSetting(LeatherColorKey));
    initSettingsPopover();
    if (PaintingView* notes = outlets().vNotesPainting)
        notes->setTextViewFrame(notesTextFrame);
}

void iPadViewController::addSwipeRecognizer(ui::SwipeDirection direction) {
    auto swipe = std::make_unique<ui::SwipeGestureRecognizer>(
        [this](ui::GestureRecognizer& recognizer) { handleSwipeGesture(recognizer); });
    swipe->setDirection(direction);
    swipe->setDelegate(this);
    view()->addGestureRecognizer(std::move(swipe));
}

void iPadViewController::viewWillAppear(bool animated) {
    CalculatorViewController::viewWillAppear(animated);
    scaleForHighResDevices();
    CalculatorOutlets& o = outlets();
    if (o.vStdCalculator && o.vSciCalculator) {
        moveOffscreenAbove(o.vStdCalculator, o.vSciCalculator->center().y());
        moveOffscreenAbove(o.vSciCalculator, o.vSciCalculator->center().y());
    }
    rotateBackgroundToInterface(interfaceOrientation());
    // The organiser waits one frame width left of its place, wherever later layouts put
    // that place, until the entrance.
    if (TabletInterface* layout = tabletInterface()) {
        layout->setOrganizerAway(true);
        layout->placeOrganizer(o, view()->bounds().size());
    }
    m_theme->viewWillAppear();
}

TabletInterface* iPadViewController::tabletInterface() const {
    return dynamic_cast<TabletInterface*>(&interfaceFile());
}

void iPadViewController::moveOffscreenAbove(ui::View* calculator, double referenceY) const {
    calculator->setCenter(QPointF(calculator->center().x(),
                                  referenceY - calculator->frame().height() - offscreenDistance));
}

void iPadViewController::viewDidAppear(bool animated) {
    CalculatorViewController::viewDidAppear(animated);
    if (TabletInterface* layout = tabletInterface()) {
        layout->setOrganizerAway(false);
        ui::View::animateWithDuration(
            slideDuration, [this, layout] { layout->placeOrganizer(outlets(), view()->bounds().size()); },
            [this, alive = std::weak_ptr<int>(m_lifeToken)](bool) {
                if (!alive.expired())
                    showTutorialOnce();
            });
    }
    animateToCorrectCalculatorWithDurationForOrientation(float(slideDuration),
                                                         interfaceOrientation());
    rotateBackgroundToInterface(interfaceOrientation());
    if (!SettingsManager::getBoolForSetting(SettingsAccessedKey))
        startTouchMeTimer();
}

void iPadViewController::showTutorialOnce() {
    const SettingKey& shown = tutorialHasBeenShownForVersionKey();
    if (SettingsManager::getIntForSetting(shown) != 0)
        return;
    TutorialViewController::showTutorialCompletionHandlerAnimated(
        this, [] { ui::ViewController::attemptRotationToDeviceOrientation(); }, true);
    SettingsManager::setSettingWithInt(shown, 1);
}

void iPadViewController::viewWillDisappear(bool animated) {
    CalculatorViewController::viewWillDisappear(animated);
    destroyTouchMeTimer();
}

void iPadViewController::viewDidUnload() {
    SystemLog::write("viewDidUnload");
    m_settingsPopover.reset();
    m_settingsContent.reset();
    m_hint->destroyTouchMeTimer();
    m_hint->setView(nullptr);
    m_theme.reset();
    CalculatorViewController::viewDidUnload();
}

void iPadViewController::syncUIWithSettings() {
    CalculatorViewController::syncUIWithSettings();
    // The theme applies the stitching and, when the images are out of date, makes them
    // anew under the overlay.
    if (m_theme)
        m_theme->syncWithSettings();
    animateToCorrectCalculatorWithDurationForOrientation(float(slideDuration),
                                                         interfaceOrientation());
    if (!SettingsManager::getBoolForSetting(SettingsAccessedKey))
        startTouchMeTimer();
}

ThrobberViewController* iPadViewController::throbber() const {
    return m_theme ? m_theme->throbber() : nullptr;
}

void iPadViewController::initSettingsPopover() {
    if (m_settingsPopover && m_settingsPopover->isPopoverVisible())
        m_settingsPopover->dismissPopoverAnimated(true);
    m_settingsPopover.reset();
    m_settingsContent = std::make_unique<PopoverSettingsViewController>();
    m_settingsPopover = std::make_unique<ui::PopoverController>(m_settingsContent.get());
    m_settingsPopover->setPopoverContentSize(settingsContentSize, false);
}

void iPadViewController::showPopoverSettings(ui::Control& sender) {
    if (!m_settingsPopover || !outlets().vOrganizer)
        return;
    m_settingsPopover->presentPopoverFromRectInView(sender.frame(), outlets().vOrganizer,
                                                    ui::PopoverArrowDirection::Any, true);
    SettingsManager::setSettingWithBool(SettingsAccessedKey, true);
    destroyTouchMeTimer();
    trackSettingsEvent(QStringLiteral("Settings Displayed"));
}

void iPadViewController::dismissSettingsPopover() {
    if (m_settingsPopover)
        m_settingsPopover->dismissPopoverAnimated(true);
}

void iPadViewController::settingValueHasChangedForKey(const SettingKey& key) {
    CalculatorViewController::settingValueHasChangedForKey(key);
    const auto displayName = [&key] { return SettingsManager::getStringForKeysCurrentValue(key); };
    const auto storedInt = [&key] { return std::int64_t(SettingsManager::getIntForSetting(key)); };
    if (&key == &LandscapeModeKey || &key == &PortraitModeKey) {
        trackSettingsEvent(&key == &LandscapeModeKey
                               ? QStringLiteral("Landscape Calculator Changed")
                               : QStringLiteral("Portrait Calculator Changed"),
                           displayName());
        animateToCorrectCalculatorWithDurationForOrientationWithUpwardDirection(
            float(slideDuration), interfaceOrientation(), !m_isSwipingDown);
        return;
    }
    if (&key == &BackgroundTextureKey)
        trackSettingsEvent(QStringLiteral("Background Texture Changed"), displayName(),
                           storedInt());
    else if (&key == &ShowLeatherStitchingKey)
        trackSettingsEvent(QStringLiteral("Leather Stitching Changed"), displayName());
    else if (&key == &LeatherColorKey)
        trackSettingsEvent(QStringLiteral("Leather Color Changed"), displayName(), storedInt());
    else if (&key == &AddSeparatorKey)
        calculator()->SetAddSeparator(SettingsManager::getBoolForSetting(AddSeparatorKey));
    // The theme answers the texture, the stitching and the leather colour.
    if (m_theme)
        m_theme->settingValueHasChangedForKey(key);
}

void iPadViewController::buttonPressedWithValue(const SettingKey* key) {
    CalculatorViewController::buttonPressedWithValue(key);
    if (key == &ShowHelpKey) {
        dismissSettingsPopover();
    } else if (key == &RemoveAdsKey) {
        dismissSettingsPopover();
        showUpgradePopup();
        trackSettingsEvent(QStringLiteral("Download Paid Clicked"));
    } else if (!key && !SettingsManager::getBoolForSetting(NeverShowUpgradeKey)) {
        // Only the paid edition's rows are disabled.
        dismissSettingsPopover();
        showUpgradePopup();
        trackSettingsEvent(QStringLiteral("Disabled Upgrade Button Clicked"));
    }
}

void iPadViewController::hiddenTextDidChange() {
    if (m_settingsPopover && m_settingsPopover->isPopoverVisible()) {
        // Ignored for good: the next key must not bring it back.
        keyboardEntry().discardHiddenText();
        return;
    }
    CalculatorViewController::hiddenTextDidChange();
}

void iPadViewController::startTouchMeTimer() {
    m_hint->startTouchMeTimer();
}

void iPadViewController::destroyTouchMeTimer() {
    m_hint->destroyTouchMeTimer();
}
