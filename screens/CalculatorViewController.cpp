// Engine set-up, the view life cycle and the stored engine state.
#include "CalculatorViewController.h"

#include "ActionSheet.h"
#include "AlertView.h"
#include "Button.h"
#include "Calculator.h"
#include "CalculatorInterface.h"
#include "CalculatorLaunch.h"
#include "CalculatorStateStore.h"
#include "Device.h"
#include "KeyClick.h"
#include "LocaleSeparatorCache.h"
#include "LogFunctor.h"
#include "LogTableViewController.h"
#include "ModalEmailController.h"
#include "OrientationRules.h"
#include "OstrellAdManager.h"
#include "PaintingView.h"
#include "RunLoop.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SystemLog.h"
#include "View.h"

// The first default hook restarts hardware-keyboard listening, and the second moves the keyboard
// entry popover if it is showing; setKeyboardEntryHooks can replace both.
CalculatorViewController::CalculatorViewController(std::unique_ptr<CalculatorInterface> interface)
    : m_interface(std::move(interface)), m_launch(std::make_unique<CalculatorLaunch>()),
      m_orientationRules(std::make_unique<OrientationRules>()),
      m_keyboardHooks{[this] { listenForHardwareKeyboardInput(); },
                      [this] { m_keyboard.moveKeyboardEntryPopoverIfVisible(); }} {}

// viewDidLoad registers this controller as the settings observer; clearing it here stops setting
// changes from reaching a destroyed controller.
CalculatorViewController::~CalculatorViewController() {
    SettingsManager::setSettingObserver(nullptr);
}

// Must run before viewWillAppear, persistState or loadPersistedState, which use the engine and its
// state store without a null check. A second call replaces both the engine and the store.
void CalculatorViewController::initCalc() {
    m_calculator = std::make_unique<Calculator>(SettingsManager::getBoolForSetting(AddSeparatorKey),
                                                currentGroupingSeparator().toStdString(),
                                                currentDecimalSeparator().toStdString());
    m_calculator->SetClickCallback(&CalculatorViewController::playKeyClick);
    m_calculator->SetLogCallback(LogFunctor{this});
    m_calculator->SetFailureCallback([](const std::string& line) { SystemLog::write("%s", line); });
    // The store holds a reference to the engine, so it is made after the engine and must be remade
    // whenever the engine is.
    m_stateStore = std::make_unique<CalculatorStateStore>(*m_calculator);
}

void CalculatorViewController::logExpressionWithResult(const QString& expression,
                                                       const QString& result) {
    if (m_logController)
        m_logController->logExpressionWithResult(expression, result);
}

// The raw pointer is taken before the move empties log. Afterwards the child list owns the log,
// and m_logController and the focus holder only point at it.
void CalculatorViewController::setLogController(std::unique_ptr<LogTableViewController> log) {
    log->setCalculatorViewController(this);
    m_logController = log.get();
    // The log's editor needs the keyboard while a row is being edited.
    addKeyboardFocusHolder([editor = log.get()] { return editor->editorHoldsKeyboardFocus(); });
    addChildViewController(std::move(log));
}

void CalculatorViewController::playKeyClick() {
    KeyClick::play();
}

void CalculatorViewController::appendExpression(const std::optional<QString>& text) {
    // Without a text the engine would clear the entry; nothing is appended instead.
    if (!text || text->isEmpty())
        return;
    // The engine call is wrapped and handed to the expression limit together with the text,
    // instead of being made directly.
    m_expressionLimit.enterText(*m_calculator, *text,
                                [&] { m_calculator->AppendExpression(text->toStdString()); });
    refreshLabels();
}

void CalculatorViewController::pasteDisplayValue(const std::optional<QString>& text) {
    // Unlike appendExpression, an empty text still reaches the engine here; only a missing one is
    // ignored.
    if (!text)
        return;
    m_expressionLimit.enterText(*m_calculator, *text,
                                [&] { m_calculator->PasteText(text->toStdString()); });
    refreshLabels();
}

void CalculatorViewController::loadView() {
    // Image decoding is started before the interface builds the view, so the two overlap.
    preloadImages();
    setView(m_interface->load(*this));
}

void CalculatorViewController::preloadImages() {
    // The keys' pictures, taken as the keypads are built, then those of the modes.
    m_interface->preloadImages();
    preloadModeImages();
}

void CalculatorViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Prepares the mail composer, so the first share finds it ready. Asking the desktop runs
    // helper programs, which the first frame does not wait for.
    RunLoop::main().performAfterNextFrame([] { ModalEmailController::initialize(); });
    KeyClick::prepare();
    // The matching reset to null is in the destructor.
    SettingsManager::setSettingObserver(this);
    m_sidePanels.connectTabs(*this);
    routeDisplayLabels();
    // The notes' typed text needs the keyboard while it is being edited.
    if (PaintingView* notes = m_outlets.vNotesPainting)
        addKeyboardFocusHolder([notes] { return notes->isTextViewFirstResponder(); });
    // A panel menu keeps the keyboard while shown, so Escape closes it.
    addKeyboardFocusHolder([this] { return m_actionSheet && m_actionSheet->isShown(); });
    // The standard keypad's centre is the starting value; viewWillAppear replaces it with the
    // centre of the keypad it picks.
    if (m_outlets.vStdCalculator)
        m_calculatorCenter = m_outlets.vStdCalculator->center();
    // Sets the separators from the current settings on the engine class through a static call,
    // after initCalc already passed them to the engine's constructor.
    Calculator::SetSeparators(SettingsManager::getBoolForSetting(AddSeparatorKey),
                              currentGroupingSeparator().toStdString(),
                              currentDecimalSeparator().toStdString());
    m_keyboard.viewDidLoad(*view());
    listenForHardwareKeyboardInput();
    updateMemoryIndicators();
    // This controller is passed as both arguments of the ad manager's constructor.
    m_adManager = std::make_unique<OstrellAdManager>(this, this);
    m_adManager->setLocation(1);
    if (m_outlets.bToggleTextNotes && SettingsManager::getBoolForSetting(NeverShowUpgradeKey))
        m_outlets.bToggleTextNotes->setHidden(true);
}

void CalculatorViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Reads the separator setting again on each appearance, since it may have changed while the
    // screen was away.
    m_calculator->SetAddSeparator(SettingsManager::getBoolForSetting(AddSeparatorKey));
    refreshLabels();
    refreshUIButtons();
    resolveDecimalSeparatorButtons();
    // Picks the standard keypad only when it is the current one. When m_currentCalculator is null,
    // as viewDidAppear leaves it, the scientific keypad's centre is used.
    ui::View* keypad = m_currentCalculator == m_outlets.vStdCalculator ? m_outlets.vStdCalculator
                                                                       : m_outlets.vSciCalculator;
    if (keypad)
        m_calculatorCenter = keypad->center();
    animateTabsToCorrectLocationsWithDurationForOrientation(0, interfaceOrientation());
    listenForHardwareKeyboardInput();
}

void CalculatorViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // Each appearance clears the current keypad, so the next viewWillAppear falls back to the
    // scientific keypad's centre.
    m_currentCalculator = nullptr;
    m_orientationRules->allowPortraitModeAfterDelay();
    trackScreenView();
    // Keyboard checks resume only once the screen is fully shown; viewWillDisappear stops them
    // again.
    m_ignoreKeyboardCheck = false;
    if (m_adManager)
        m_adManager->willAnimateRotationToInterfaceOrientationDuration(interfaceOrientation(), 0);
}

void CalculatorViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    m_ignoreKeyboardCheck = true;
}

void CalculatorViewController::viewWillLayoutSubviews() {
    m_interface->layout(*this, view()->bounds().size());
}

void CalculatorViewController::viewDidUnload() {
    // The outlets are reset because the view tree that owned them is gone. The ad manager is
    // dropped because viewDidLoad makes a new one.
    ui::ViewController::viewDidUnload();
    m_adManager.reset();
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
    m_stateStore->store();
}

void CalculatorViewController::loadPersistedState() {
    // Without a stored state nothing else would show that the memory now holds a value.
    if (m_stateStore->restoreLegacyMemory())
        updateMemoryIndicators();
    // Labels, settings-driven views and clear buttons are refreshed only when a state was stored,
    // even if the engine could not read it.
    if (m_stateStore->restoreState()) {
        refreshLabels();
        syncUIWithSettings();
        updateClearButtons();
    }
}

// Runs on every activation, so the stored state is reloaded each time the application becomes
// active, after the ad banner is updated.
void CalculatorViewController::applicationBecameActive() {
    if (m_adManager) {
        m_adManager->willAnimateRotationToInterfaceOrientationDuration(interfaceOrientation(), 0);
        m_adManager->refreshConfig();
    }
    listenForHardwareKeyboardInput();
    loadPersistedState();
}
