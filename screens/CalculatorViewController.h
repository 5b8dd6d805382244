#pragma once

#include "ActionSheetDelegate.h"
#include "AlertViewDelegate.h"
#include "CalculatorOutlets.h"
#include "ExpressionLimit.h"
#include "KeyboardEntry.h"
#include "KeyboardEntryHooks.h"
#include "KeyboardListenerDelegateProtocol.h"
#include "LogCounterpart.h"
#include "OstrellAdManagerDelegate.h"
#include "SettingObserver.h"
#include "SidePanelPositions.h"
#include "UpgradePopupObserver.h"
#include "UpgradePopupShowing.h"
#include "ViewController.h"
#include "ViewTabObserver.h"

#include <QPointF>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Calculator;
class CalculatorInterface;
class CalculatorLaunch;
class CalculatorStateStore;
class LogTableViewController;
class OrientationRules;
class OstrellAdManager;
class RatingPrompt;

namespace ui {
class ActionSheet;
class AlertView;
class Button;
class Control;
class TransitionCoordinator;
} // namespace ui

// The calculator screen: owns the one engine object of the process, turns key presses
// into engine input, shows the engine's entry and expression, keeps the clear key, the
// memory indicators and the mode-dependent key titles in line and answers the settings
// menu. Larger concerns live in collaborators it owns, each behind the operations
// named here: the stored engine state (CalculatorStateStore) and the launch counts and
// paid-edition offer (CalculatorLaunch), the side panels' positions (SidePanelPositions),
// the allowed orientations (OrientationRules) and the ad banner (OstrellAdManager).
class CalculatorViewController : public ui::ViewController,
                                 public SettingObserver,
                                 public ViewTabObserver,
                                 public KeyboardListenerDelegateProtocol,
                                 public OstrellAdManagerDelegate,
                                 public UpgradePopupShowing,
                                 public UpgradePopupObserver,
                                 public ui::AlertViewDelegate,
                                 public ui::ActionSheetDelegate,
                                 public LogCounterpart {
public:
    explicit CalculatorViewController(std::unique_ptr<CalculatorInterface> interface);
    ~CalculatorViewController() override;

    // Engine set-up and callbacks.
    void initCalc();
    [[nodiscard]] Calculator* calculator() const { return m_calculator.get(); }
    [[nodiscard]] ExpressionLimit& expressionLimit() { return m_expressionLimit; }
    virtual void logExpressionWithResult(const QString& expression, const QString& result);
    static void playKeyClick();

    // Keypad actions and state.
    // The action of every key; a screen may read its keys differently.
    virtual void press(ui::Control& sender);
    virtual void pressWithInput(const QString& input);
    void toggleRadianMode(ui::Control& sender);
    void toggleInvertMode(ui::Control& sender);
    virtual void refreshUIButtons();
    virtual void resolveDecimalSeparatorButtons();
    virtual void updateClearButtons();
    void updateMemoryIndicators();
    // The display, the expression line and the memory sign as the engine has them now
    // (after another screen acted on it).
    void showCalculatorState();
    [[nodiscard]] bool isRadianMode() const { return m_modeRadian; }
    [[nodiscard]] bool isInvertMode() const { return m_modeInvert; }

    // Called back by the log and the paste.
    void appendExpression(const std::optional<QString>& text) override;
    void pasteDisplayValue(const std::optional<QString>& text) override;
    void listenForHardwareKeyboardInput() override;
    bool checkForHardwareKeyboardListening() override;
    [[nodiscard]] static bool isValidResult(const QString& text);

    // Copy and paste on the display labels.
    [[nodiscard]] bool canCopyEquation(const void* sender) const;
    void copyEquation(const void* sender);
    [[nodiscard]] bool canPasteEquation(const void* sender) const;
    void pasteDisplay(const void* sender);

    // Typing on a hardware keyboard (the work is done by keyboardEntry()); the log also
    // calls listenForHardwareKeyboardInput and checkForHardwareKeyboardListening above.
    [[nodiscard]] static ui::View* getFirstResponder(ui::View* view);
    virtual void hiddenTextDidChange();
    void backspacePressed() override;
    void showKeyboardEntryView();
    void dismissKeyboardEntryView();
    void keyboardEntryFinished();
    void keyboardEntryCanceled();
    void keyboardButtonEscape();
    void setIgnoreKeyboardCheck(bool ignore) { m_ignoreKeyboardCheck = ignore; }
    // Another input that needs the keyboard while it answers true (the log's editor,
    // the notes' text): the focus check leaves the focus alone then.
    void addKeyboardFocusHolder(KeyboardEntry::FocusHolder holder) {
        m_keyboard.addFocusHolder(std::move(holder));
    }
    [[nodiscard]] KeyboardEntry& keyboardEntry() { return m_keyboard; }

    // Settings observer.
    void settingValueHasChangedForKey(const SettingKey& key) override;
    void buttonPressedWithValue(const SettingKey* key) override;
    // The rating prompt asked by "Rate This App!"; not owned.
    void setRatingPrompt(RatingPrompt* prompt) { m_ratingPrompt = prompt; }

    // Side panels: a move the user made is remembered; the screen places them itself.
    void viewMovedToMinX(ui::View* view) override;
    void viewMovedToMaxX(ui::View* view) override;
    void
    animateTabsToCorrectLocationsWithDurationForOrientation(float duration,
                                                            ui::InterfaceOrientation orientation);

    // Orientation: landscape only until portrait is allowed (2 s after the screen first
    // shows); around a rotation the side panels, the ad banner, the keypads and the
    // keyboard entry follow, and the screen view is reported for the new orientation.
    [[nodiscard]] ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    [[nodiscard]] bool shouldAutorotate() const override { return true; }
    void allowPortraitMode();
    void viewWillTransitionToSizeWithTransitionCoordinator(
        const QSizeF& size, ui::TransitionCoordinator& coordinator) override;
    void willAnimateRotationToInterfaceOrientationDuration(ui::InterfaceOrientation orientation,
                                                           double duration) override;
    void didRotateFromInterfaceOrientation(ui::InterfaceOrientation fromOrientation) override;
    void trackScreenView();
    // Connects the hardware-keyboard entry to the panels and rotations.
    void setKeyboardEntryHooks(KeyboardEntryHooks hooks) { m_keyboardHooks = std::move(hooks); }

    // Life cycle and persistence.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void viewDidUnload() override;
    virtual void syncUIWithSettings();
    void persistState();
    void loadPersistedState();
    void applicationBecameActive();
    [[nodiscard]] static bool isPadDevice();
    void showCustomizeWidgetView();
    // Escape clears; Ctrl+C and Ctrl+V copy and paste the display.
    [[nodiscard]] std::vector<ui::KeyCommand> keyCommands() const override;

    // Launches and the paid edition.
    void incrementLaunchCount();
    void checkForPaidVersion();
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;
    [[nodiscard]] ui::AlertView* paidVersionAlert() const;

    // The upgrade prompt, over this screen; its answer comes back here.
    void showUpgradePopup() override;
    void upgradePopupDismissed(std::int32_t result) override;
    // Makes the settings popover anew; only a screen that has one does anything.
    virtual void initSettingsPopover() {}

    // The log and notes panels' menus: copying, erasing, and the paid edition's items.
    void showLogActions(ui::Control& sender);
    void showNotesActions(ui::Control& sender);
    void eraseLog(ui::Control& sender);
    void eraseNotes(ui::Control& sender);
    void toggleTextNotes(ui::Control& sender);
    void actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet, int index) override;
    // Enables or disables the sheet's button with this index.
    static void setButtonToStateInSheet(int index, bool state, ui::ActionSheet& sheet);
    void copyLog();
    void copyNotes();
    void emailLog();
    void emailNotes();
    void printLog();
    void printNotes();
    // The panel menu now shown, or none.
    [[nodiscard]] ui::ActionSheet* panelActionSheet() const { return m_actionSheet.get(); }

    // The ad banner at the bottom of the screen, made when the view loads.
    [[nodiscard]] OstrellAdManager* adManager() const { return m_adManager.get(); }
    void adWillPresentFullScreenModal() override { m_ignoreKeyboardCheck = true; }
    void adDidDismissFullScreenModal() override { m_ignoreKeyboardCheck = false; }

    // The views of the interface file.
    [[nodiscard]] CalculatorOutlets& outlets() { return m_outlets; }
    [[nodiscard]] const CalculatorOutlets& outlets() const { return m_outlets; }
    // The calculation log, made once by the interface file; a child of this controller.
    [[nodiscard]] LogTableViewController* logController() const { return m_logController; }
    void setLogController(std::unique_ptr<LogTableViewController> log);
    [[nodiscard]] ui::View* currentCalculator() const { return m_currentCalculator; }
    void setCurrentCalculator(ui::View* keypad) { m_currentCalculator = keypad; }
    [[nodiscard]] QPointF calculatorCenter() const { return m_calculatorCenter; }
    [[nodiscard]] bool ignoresKeyboardCheck() const { return m_ignoreKeyboardCheck; }

protected:
    // The interface file the screen was made with.
    [[nodiscard]] CalculatorInterface& interfaceFile() const { return *m_interface; }
    // Starts decoding, on other threads, the pictures the screen first shows; the view is
    // built meanwhile. Those its building takes go first.
    virtual void preloadImages();
    // One analytics event of the settings.
    static void trackSettingsEvent(const QString& action,
                                   const std::optional<QString>& label = std::nullopt,
                                   std::optional<std::int64_t> value = std::nullopt);

private:
    void refreshLabels();
    void refreshModeTitles();
    // Starts decoding the images the mode keys and the decimal keys show for the current
    // modes and separator.
    void preloadModeImages() const;
    void refreshTrigTitles();
    void routeDisplayLabels();
    [[nodiscard]] CalcDisplayLabel* entryLabel() const;
    void setClearButtons(const QString& title, const QString& stdImage, const QString& sciImage);
    void setTabsScalingEnabled(bool enabled);
    void showCurrentKeypad();
    void listenForKeyboardSoon();
    void relayOutAroundPanels();
    static void callHook(const std::function<void()>& hook);
    // The panel menus: built with their buttons by index, then shown from their button.
    [[nodiscard]] std::unique_ptr<ui::ActionSheet> makeActionsSheet(const QString& title) const;
    [[nodiscard]] std::unique_ptr<ui::ActionSheet> makeEraseSheet(const QString& title) const;
    void showSheet(std::unique_ptr<ui::ActionSheet> sheet, ui::Button* anchor, ui::View* panel);
    void answerLogSheet(bool erase, int index);
    // Copy, Email and Print of an actions sheet, by index.
    using ActionsCommands = std::array<void (CalculatorViewController::*)(), 3>;
    void runActionsCommand(int index, const ActionsCommands& commands);
    void answerNotesSheet(bool erase, int index);
    // Offers the paid edition unless the user declined it for good.
    void offerPaidEdition();

    std::unique_ptr<CalculatorInterface> m_interface;
    CalculatorOutlets m_outlets;
    SidePanelPositions m_sidePanels{m_outlets};
    std::unique_ptr<Calculator> m_calculator;
    ExpressionLimit m_expressionLimit;
    std::unique_ptr<CalculatorStateStore> m_stateStore; // made with the engine
    std::unique_ptr<CalculatorLaunch> m_launch;
    bool m_modeRadian = false;
    bool m_modeInvert = false;
    QPointF m_calculatorCenter;
    ui::View* m_currentCalculator = nullptr;
    bool m_ignoreKeyboardCheck = false;
    RatingPrompt* m_ratingPrompt = nullptr;
    std::unique_ptr<OstrellAdManager> m_adManager;
    LogTableViewController* m_logController = nullptr;
    KeyboardEntry m_keyboard{*this};
    std::unique_ptr<OrientationRules> m_orientationRules;
    KeyboardEntryHooks m_keyboardHooks;
    // Lets work queued for later find out that the screen is gone.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
    std::unique_ptr<ui::ActionSheet> m_actionSheet; // from its showing to its dismissal
};
