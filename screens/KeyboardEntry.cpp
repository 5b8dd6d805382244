#include "KeyboardEntry.h"

#include "PaintingView.h"

#include "Calculator.h"
#include "CalculatorViewController.h"
#include "KeyboardEntryTarget.h"
#include "KeyboardListenerView.h"

#include <Application.h>
#include <Button.h>
#include <CalcDisplayLabel.h>
#include <MainQueue.h>
#include <NotificationCenter.h>
#include <PopoverController.h>
#include <PopoverEditLogEntry.h>
#include <TextView.h>
#include <Timer.h>
#include <Window.h>

#include <algorithm>

KeyboardEntry::KeyboardEntry(CalculatorViewController& owner) : m_owner(owner) {}

KeyboardEntry::~KeyboardEntry() {
    viewDidUnload();
}

void KeyboardEntry::viewDidUnload() {
    m_hiddenTextField = nullptr; // it went with the view
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_keyboardCheckTimer)
        m_keyboardCheckTimer->invalidate();
    // The popover shows the editor, so it goes first.
    m_keyboardEntryPopoverController.reset();
    m_keyboardEntryViewController.reset();
}

void KeyboardEntry::viewDidLoad(ui::View& root) {
    viewDidUnload();
    m_keyboardCheckTimer = Timer::scheduledTimerWithTimeInterval(
        checkInterval, TimerRepeat::Repeating,
        [this](Timer&) { (void)checkForHardwareKeyboardListening(); });
    m_hiddenTextField = root.addSubview(std::make_unique<KeyboardListenerView>(&m_owner));
    observeNotifications();
}

// The editor is made when first shown: building its fonts and bars at launch delayed the
// first frame for a form that appears only once a key is typed.
void KeyboardEntry::makeEditor() {
    if (m_keyboardEntryViewController)
        return;
    m_keyboardEntryViewController = std::make_unique<PopoverEditLogEntry>(
        [this] { keyboardEntryFinished(); }, [this] { keyboardEntryCanceled(); });
    if (CalculatorViewController::isPadDevice())
        m_keyboardEntryPopoverController =
            std::make_unique<ui::PopoverController>(m_keyboardEntryViewController.get());
    m_keyboardEntryViewController->setAllowPortrait(true);
}

void KeyboardEntry::observeNotifications() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserverForName(this, UIKeyboardWillShowNotification,
                              [this](const Notification& n) { keyboardWillBeShown(n); });
    for (const QString& name : {UIKeyboardWillHideNotification, UIKeyboardDidHideNotification})
        center.addObserverForName(this, name,
                                  [this](const Notification& n) { keyboardWillBeHidden(n); });
    center.addObserverForName(this, UITextFieldTextDidChangeNotification,
                              [this](const Notification& n) {
                                  // Through the screen, which may not want it now.
                                  if (n.object == m_hiddenTextField)
                                      m_owner.hiddenTextDidChange();
                              });
}

void KeyboardEntry::listenForHardwareKeyboardInput() {
    if (!m_hiddenTextField || m_hiddenTextField->isFirstResponder() || editorIsTyping())
        return;
    MainQueue::sync([this] {
        m_listenForHiddenTextChanged = false;
        (void)m_hiddenTextField->resignFirstResponder();
        (void)m_hiddenTextField->becomeFirstResponder();
        m_listenForHiddenTextChanged = true;
    });
}

// The open editor keeps the keys typed into it (say while the screen's entrance ends or
// the window becomes active); it hands the focus back itself when it closes.
bool KeyboardEntry::editorIsTyping() const {
    const PopoverEditLogEntry* editor = m_keyboardEntryViewController.get();
    return editor && editor->isActive() && !editor->isDismissing() &&
           editor->textBox()->isFirstResponder();
}

void KeyboardEntry::checkSoon() {
    MainQueue::async([alive = std::weak_ptr<int>(m_lifeToken), this] {
        if (!alive.expired())
            (void)checkForHardwareKeyboardListening();
    });
}

bool KeyboardEntry::checkForHardwareKeyboardListening() {
    if (focusIsTaken())
        return false;
    listenForHardwareKeyboardInput();
    return true;
}

bool KeyboardEntry::focusIsTaken() const {
    if (m_owner.ignoresKeyboardCheck() || !m_hiddenTextField ||
        m_hiddenTextField->isFirstResponder())
        return true;
    if (m_keyboardEntryViewController &&
        m_keyboardEntryViewController->textBox()->isFirstResponder())
        return true;
    // A popover, sheet, alert or menu in front takes the keys, and may hold the focus.
    if (const ui::View* root = m_owner.viewIfLoaded();
        root && root->window() && root->window()->frontLayer())
        return true;
    // A desktop window narrower than the screen shares no keyboard with another app:
    // the focus is taken back at every width.
    const ui::View* first = getFirstResponder(m_owner.viewIfLoaded());
    if (first && isBlockingView(first))
        return true;
    if (m_target) {
        const ui::View* targets = getFirstResponder(m_target->keyboardEntryRootView());
        if (targets && m_target->keepsKeyboardFocus(*targets))
            return true;
        first = first ? first : targets;
    }
    for (const FocusHolder& holder : m_focusHolders)
        if (holder())
            return true;
    return dynamic_cast<const ui::TextField*>(first) || dynamic_cast<const ui::TextView*>(first);
}

bool KeyboardEntry::isBlockingView(const ui::View* responder) const {
    const CalculatorOutlets& o = m_owner.outlets();
    for (const ui::View* area :
         {static_cast<const ui::View*>(o.vNotesPainting), static_cast<const ui::View*>(o.vLog)})
        if (area && responder->isDescendantOfView(area))
            return true;
    for (const ui::View* label :
         {o.equationLabel, o.equationLabelStd, o.displayLabel, o.displayLabelStd})
        if (responder == label)
            return true;
    return false;
}

ui::View* KeyboardEntry::getFirstResponder(ui::View* view) {
    auto* first = dynamic_cast<ui::View*>(ui::Responder::currentFirstResponder());
    return view && first && first->isDescendantOfView(view) ? first : nullptr;
}

void KeyboardEntry::keyboardWillBeShown(const Notification& notification) {
    if (notification.userInfo.value(UIKeyboardIsLocalUserInfoKey).toBool())
        m_owner.setIgnoreKeyboardCheck(true);
}

void KeyboardEntry::keyboardWillBeHidden(const Notification& notification) {
    if (notification.userInfo.value(UIKeyboardIsLocalUserInfoKey).toBool())
        m_owner.setIgnoreKeyboardCheck(false);
}

bool KeyboardEntry::isCoveredByPresentation() const {
    return coveringPresentation() != nullptr;
}

ui::ViewController* KeyboardEntry::coveringPresentation() const {
    const auto* target = dynamic_cast<const ui::ViewController*>(m_target);
    ui::ViewController* covering = nullptr;
    for (ui::ViewController* presented = m_owner.presentedViewController(); presented;
         presented = presented->presentedViewController())
        if (presented != m_keyboardEntryViewController.get() && presented != target)
            covering = presented;
    return covering;
}

void KeyboardEntry::hiddenTextDidChange() {
    if (!m_listenForHiddenTextChanged)
        return;
    if (isCoveredByPresentation()) {
        discardHiddenText(); // the next key must not bring it back
        return;
    }
    // The listener reacts once until the focus is taken again.
    m_listenForHiddenTextChanged = false;
    const QString& text = m_hiddenTextField->text();
    // The last character, a surrogate pair kept whole.
    const qsizetype last =
        text.size() > 1 && text.back().isLowSurrogate() ? text.size() - 2 : text.size() - 1;
    const QString typed = text.isEmpty() ? QString() : text.mid(last);
    makeEditor();
    m_keyboardEntryViewController->setTextFromExpression(editorStartText(typed) + typed);
    m_hiddenTextField->setText(QString());
    showKeyboardEntryView();
}

void KeyboardEntry::discardHiddenText() {
    if (m_hiddenTextField)
        m_hiddenTextField->setText(QString());
}

QString KeyboardEntry::editorStartText(const QString& typed) const {
    Calculator& calculator = *m_owner.calculator();
    const QString pending = QString::fromStdString(calculator.PendingExpression());
    const QString display = QString::fromStdString(calculator.DisplayString());
    const bool valid = CalculatorViewController::isValidResult(display);
    const qsizetype equals = pending.indexOf(QLatin1Char('='));
    if (equals < 0)
        return valid ? pending : QString();
    if (!valid)
        return pending.left(equals);
    // An operator typed after a result continues from the result.
    return calculator.IsOperatorText(typed.toStdString()) ? display : QString();
}

void KeyboardEntry::setTarget(KeyboardEntryTarget* target) {
    if (target == m_target)
        return;
    m_target = target;
    moveKeyboardEntryPopoverIfVisible();
}

ui::View* KeyboardEntry::editorAnchor() const {
    if (m_target)
        return m_target->keyboardEntryAnchor();
    const CalculatorOutlets& o = m_owner.outlets();
    return m_owner.currentCalculator() == o.vStdCalculator && o.vStdCalculator ? o.equationLabelStd
                                                                               : o.equationLabel;
}

void KeyboardEntry::presentEditorPopover(ui::View& label) {
    // As wide as the editor likes, narrower when the window is narrow, so that its
    // buttons stay in sight.
    const ui::Window* window = label.window();
    const QSizeF preferred = m_keyboardEntryViewController->preferredContentSize();
    const double room = window ? window->bounds().width() - 2 * popoverMargin : preferred.width();
    m_keyboardEntryPopoverController->setPopoverContentSize(
        QSizeF(std::min(preferred.width(), room), preferred.height()), false);
    m_keyboardEntryPopoverController->presentPopoverFromRectInView(
        label.frame().translated(0, label.bounds().height() / 2), label.superview(),
        ui::PopoverArrowDirection::Any, true);
}

void KeyboardEntry::showKeyboardEntryView() {
    makeEditor();
    PopoverEditLogEntry& editor = *m_keyboardEntryViewController;
    if (m_keyboardEntryPopoverController) {
        ui::View* label = editorAnchor();
        if (!m_keyboardEntryPopoverController->isPopoverVisible() && label && label->superview())
            presentEditorPopover(*label);
    } else if (!editor.isActive()) {
        m_owner.presentViewController(&editor, true);
    }
    (void)editor.textBox()->becomeFirstResponder();
}

void KeyboardEntry::dismissKeyboardEntryView() {
    if (!m_keyboardEntryViewController)
        return;
    PopoverEditLogEntry& editor = *m_keyboardEntryViewController;
    if (!editor.isActive() || editor.isDismissing())
        return;
    if (m_keyboardEntryPopoverController)
        m_keyboardEntryPopoverController->dismissPopoverAnimated(true);
    else
        m_owner.dismissViewControllerAnimated(true);
}

void KeyboardEntry::dismissKeyboardEntryPopoverIfVisible() {
    if (m_keyboardEntryPopoverController && m_keyboardEntryPopoverController->isPopoverVisible())
        m_keyboardEntryPopoverController->dismissPopoverAnimated(false);
}

void KeyboardEntry::moveKeyboardEntryPopoverIfVisible() {
    if (!m_keyboardEntryPopoverController || !m_keyboardEntryPopoverController->isPopoverVisible())
        return;
    // Held across the move: the editor's own hold ends with its going, and the new
    // showing's hold begins only when it comes.
    ui::Application& application = ui::Application::shared();
    application.holdKeyPresses();
    dismissKeyboardEntryPopoverIfVisible();
    showKeyboardEntryView();
    application.releaseKeyPresses();
}

void KeyboardEntry::keyboardEntryFinished() {
    if (!m_keyboardEntryViewController)
        return;
    // A text with "=" replaces the calculation; pressing "=" then evaluates and logs it. A
    // text too long is refused and stays in the editor. Typed functions mean what the keys
    // mean in the angle mode shown, and the log then shows the degree forms, so
    // re-evaluating an entry keeps its unit.
    ExpressionLimit& limit = m_owner.expressionLimit();
    if (!limit.allowsTextSize(m_keyboardEntryViewController->textBox()->text().size()))
        return;
    const QString typed = m_keyboardEntryViewController->getPrettyEquationText();
    Calculator& calculator = *m_owner.calculator();
    const bool degrees =
        !(m_target ? m_target->keyboardEntryUsesRadians() : m_owner.isRadianMode());
    if (!limit.enterText(calculator, typed, [&] {
            calculator.PasteText((typed + QLatin1Char('=')).toStdString());
            if (degrees)
                calculator.UseDegreeFunctions();
        }))
        return;
    if (m_target)
        m_target->keyboardEntryEvaluate();
    else
        m_owner.pressWithInput(QStringLiteral("="));
    dismissKeyboardEntryView();
    listenForHardwareKeyboardInput();
}

void KeyboardEntry::keyboardEntryCanceled() {
    dismissKeyboardEntryView();
    listenForHardwareKeyboardInput();
}

void KeyboardEntry::keyboardButtonEscape() {
    // On the phone a form sheet covers the whole screen and lies in no overlay that would
    // take the keys: Escape still leaves it with nothing chosen, as it does on the tablet.
    if (ui::ViewController* covering = coveringPresentation()) {
        if (covering->modalPresentationStyle() == ui::ModalPresentationStyle::FormSheet &&
            !covering->isBeingDismissed())
            covering->escapeFromFormSheet();
        return;
    }
    if (!m_hiddenTextField || !m_hiddenTextField->isFirstResponder() ||
        (m_keyboardEntryViewController && m_keyboardEntryViewController->isDismissing()))
        return;
    ui::Button* clear = m_owner.outlets().bClearStd;
    if (m_target)
        m_target->keyboardEntryClear();
    else if (clear)
        m_owner.press(*clear);
}
