// Engine set-up, the view life cycle and the stored engine state.
#include "CalculatorViewController.h"

#include "AlertView.h"
#include "Bundle.h"
#include "Calculator.h"
#include "CalculatorInterface.h"
#include "Device.h"
#include "EqDigit.h"
#include "LocaleSeparatorCache.h"
#include "LogFunctor.h"
#include "ModalEmailController.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SettingsPopoverShortcut.h"
#include "SystemSound.h"
#include "UserDefaults.h"
#include "View.h"

namespace {

// The key click, made when the first screen loads and kept for the life of the process.
std::optional<ui::SystemSound>& keyClickSound() {
    static std::optional<ui::SystemSound> sound;
    return sound;
}

void makeKeyClickSound() {
    if (keyClickSound())
        return;
    if (const std::optional<QString> path =
            ui::Bundle::main().pathForResource(QStringLiteral("Tock"), QStringLiteral("wav")))
        keyClickSound() = ui::SystemSound::createWithFile(*path);
}

} // namespace

CalculatorViewController::CalculatorViewController(std::unique_ptr<CalculatorInterface> interface)
    : m_interface(std::move(interface)),
      m_settingsShortcut(std::make_unique<SettingsPopoverShortcut>(*this)) {}

CalculatorViewController::~CalculatorViewController() {
    SettingsManager::setSettingObserver(nullptr);
}

void CalculatorViewController::initCalc() {
    m_calculator = std::make_unique<Calculator>(SettingsManager::getBoolForSetting(AddSeparatorKey),
                                                currentGroupingSeparator().toStdString(),
                                                currentDecimalSeparator().toStdString());
    m_calculator->SetClickCallback(&CalculatorViewController::playKeyClick);
    m_calculator->SetLogCallback(LogFunctor{this});
}

void CalculatorViewController::logExpressionWithResult(const QString&, const QString&) {
    // The calculation log takes these texts once it is part of the screen.
}

void CalculatorViewController::playKeyClick() {
    if (keyClickSound() && SettingsManager::getBoolForSetting(KeyboardClicksKey))
        keyClickSound()->play();
}

void CalculatorViewController::appendExpression(const QString& text) {
    m_calculator->AppendExpression(text.toStdString());
    refreshLabels();
}

void CalculatorViewController::pasteDisplayValue(const std::optional<QString>& text) {
    if (!text)
        return;
    m_calculator->PasteText(text->toStdString());
    refreshLabels();
}

void CalculatorViewController::loadView() {
    setView(m_interface->load(*this));
}

void CalculatorViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Prepares the mail composer now, so the first share finds it ready.
    ModalEmailController::initialize();
    makeKeyClickSound();
    SettingsManager::setSettingObserver(this);
    m_sidePanels.connectTabs(*this);
    routeDisplayLabels();
    if (m_outlets.vStdCalculator)
        m_calculatorCenter = m_outlets.vStdCalculator->center();
    Calculator::SetSeparators(SettingsManager::getBoolForSetting(AddSeparatorKey),
                              currentGroupingSeparator().toStdString(),
                              currentDecimalSeparator().toStdString());
    m_keyboard.viewDidLoad(*view());
    listenForHardwareKeyboardInput();
    updateMemoryIndicators();
}

void CalculatorViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    m_calculator->SetAddSeparator(SettingsManager::getBoolForSetting(AddSeparatorKey));
    refreshLabels();
    refreshUIButtons();
    resolveDecimalSeparatorButtons();
    ui::View* keypad = m_currentCalculator == m_outlets.vStdCalculator ? m_outlets.vStdCalculator
                                                                       : m_outlets.vSciCalculator;
    if (keypad)
        m_calculatorCenter = keypad->center();
    animateTabsToCorrectLocationsWithDurationForOrientation(0, interfaceOrientation());
    listenForHardwareKeyboardInput();
}

void CalculatorViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    m_currentCalculator = nullptr;
    m_ignoreKeyboardCheck = false;
}

void CalculatorViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    m_ignoreKeyboardCheck = true;
}

void CalculatorViewController::viewWillLayoutSubviews() {
    m_interface->layout(*this, view()->bounds().size());
}

void CalculatorViewController::viewDidUnload() {
    ui::ViewController::viewDidUnload();
    m_keyboard.viewDidUnload();
    m_outlets = {};
}

void CalculatorViewController::syncUIWithSettings() {
    animateTabsToCorrectLocationsWithDurationForOrientation(0, interfaceOrientation());
    updateMemoryIndicators();
}

bool CalculatorViewController::isPadDevice() {
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

void CalculatorViewController::showCustomizeWidgetView() {
    // This edition has no widget to customise.
}

void CalculatorViewController::persistState() {
    const std::vector<char> bytes = m_calculator->Save();
    SettingsManager::setSettingWithData(
        StoredCalculatorStateValueKey,
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void CalculatorViewController::loadPersistedState() {
    applyLegacyMemory();
    applyStoredState();
}

void CalculatorViewController::applyLegacyMemory() {
    const std::optional<QByteArray> memory =
        SettingsManager::getDataForSetting(StoredMemoryValueKey);
    if (!memory)
        return;
    m_calculator->SetMemory(
        EqDigit::Load(memory->constData(), static_cast<std::size_t>(memory->size())));
    SettingsManager::userDefaults().removeObjectForKey(StoredMemoryValueKey.text());
    SettingsManager::userDefaults().synchronize();
    // Without a stored state nothing else would show that the memory now holds a value.
    updateMemoryIndicators();
}

void CalculatorViewController::applyStoredState() {
    const std::optional<QByteArray> state =
        SettingsManager::getDataForSetting(StoredCalculatorStateValueKey);
    if (!state)
        return;
    m_calculator->Load(std::vector<char>(state->begin(), state->end()));
    refreshLabels();
    syncUIWithSettings();
    updateClearButtons();
}

void CalculatorViewController::applicationBecameActive() {
    listenForHardwareKeyboardInput();
    loadPersistedState();
}

void CalculatorViewController::viewMovedToMinX(ui::View* view) {
    m_sidePanels.panelMovedToMinX(view);
}

void CalculatorViewController::viewMovedToMaxX(ui::View* view) {
    m_sidePanels.panelMovedToMaxX(view);
}

void CalculatorViewController::animateTabsToCorrectLocationsWithDurationForOrientation(
    float duration, ui::InterfaceOrientation orientation) {
    m_sidePanels.animateTabsToCorrectLocations(duration, orientation);
}
