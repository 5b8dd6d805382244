#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CalculatorViewController;
class KeyboardEntryTarget;
class KeyboardListenerView;
class PopoverEditLogEntry;
class Timer;
struct Notification;

namespace ui {
class PopoverController;
class View;
class ViewController;
} // namespace ui

// Typing on a hardware keyboard. A hidden listener holds the focus whenever nothing
// else needs it; the first typed character (or Backspace) opens the expression editor
// on the calculation in progress, and the editor's Done feeds the edited expression to
// the engine. A 0.5 s check takes the focus back once no other input holds it.
// The screen controller owns one and passes its keyboard operations on to it.
class KeyboardEntry {
public:
    // Asked by the focus check: true while its input needs the keyboard (the log's
    // editor, the notes' text, ...).
    using FocusHolder = std::function<bool()>;

    explicit KeyboardEntry(CalculatorViewController& owner);
    ~KeyboardEntry();
    KeyboardEntry(const KeyboardEntry&) = delete;
    KeyboardEntry& operator=(const KeyboardEntry&) = delete;

    // Makes the editor (and its popover on tablets), the check timer, the listener in
    // `root`, and observes the listener's text and the keyboard notices.
    void viewDidLoad(ui::View& root);
    // The listener went with the view: stops the timer and the observers and lets the
    // editor go, until the view is loaded again.
    void viewDidUnload();
    void addFocusHolder(FocusHolder holder) { m_focusHolders.push_back(std::move(holder)); }
    // Typed keys act on `target` (not owned) instead of the owner while it is set; an
    // editor shown for the other screen moves to this one with what was typed into it.
    void setTarget(KeyboardEntryTarget* target);
    [[nodiscard]] KeyboardEntryTarget* target() const { return m_target; }

    // True while a controller other than the editor and the target is presented over the
    // screen (the upgrade offer, the mail composer): it is in front, and the calculator
    // behind takes no typed text, Escape, copy or paste.
    [[nodiscard]] bool isCoveredByPresentation() const;
    // The frontmost controller presented over the screen other than the editors, or none.
    [[nodiscard]] ui::ViewController* coveringPresentation() const;

    void listenForHardwareKeyboardInput();
    bool checkForHardwareKeyboardListening();
    // Queues the check on the main queue; harmless after this object is gone.
    void checkSoon();
    [[nodiscard]] static ui::View* getFirstResponder(ui::View* view);

    void keyboardWillBeShown(const Notification& notification);
    void keyboardWillBeHidden(const Notification& notification);
    void hiddenTextDidChange();
    // Typed text the screen chose to ignore is dropped, so no later key brings it back.
    void discardHiddenText();
    void showKeyboardEntryView();
    void dismissKeyboardEntryView();
    // Takes the editor's popover down at once when it shows.
    void dismissKeyboardEntryPopoverIfVisible();
    // A popover never survives a rotation or a change of screen: a shown editor's popover
    // is taken down and shown again from the label it now belongs to, keeping its text,
    // and keys typed meanwhile wait until it is up, so none is lost or applied twice.
    void moveKeyboardEntryPopoverIfVisible();
    void keyboardEntryFinished();
    void keyboardEntryCanceled();
    void keyboardButtonEscape();

    [[nodiscard]] KeyboardListenerView* hiddenTextField() const { return m_hiddenTextField; }
    [[nodiscard]] PopoverEditLogEntry* keyboardEntryViewController() const {
        return m_keyboardEntryViewController.get();
    }
    [[nodiscard]] ui::PopoverController* keyboardEntryPopoverController() const {
        return m_keyboardEntryPopoverController.get();
    }
    [[nodiscard]] Timer* keyboardCheckTimer() const { return m_keyboardCheckTimer.get(); }

    static constexpr double checkInterval = 0.5;
    // Room kept between the editor's popover and the window's sides.
    static constexpr double popoverMargin = 10;

private:
    void makeEditor();
    void observeNotifications();
    [[nodiscard]] QString editorStartText(const QString& typed) const;
    [[nodiscard]] bool focusIsTaken() const;
    [[nodiscard]] bool editorIsTyping() const;
    [[nodiscard]] bool isBlockingView(const ui::View* responder) const;
    [[nodiscard]] ui::View* editorAnchor() const;
    void presentEditorPopover(ui::View& anchor);

    CalculatorViewController& m_owner;
    KeyboardListenerView* m_hiddenTextField = nullptr;
    std::unique_ptr<PopoverEditLogEntry> m_keyboardEntryViewController;
    std::unique_ptr<ui::PopoverController> m_keyboardEntryPopoverController;
    std::shared_ptr<Timer> m_keyboardCheckTimer;
    std::vector<FocusHolder> m_focusHolders;
    KeyboardEntryTarget* m_target = nullptr;
    bool m_listenForHiddenTextChanged = false;
    // Lets work queued for later find out that this object is gone.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};
