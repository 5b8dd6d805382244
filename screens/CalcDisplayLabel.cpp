/*
 * A display label that takes the focus when touched and, after menuDelay, shows the shared edit
 * menu over its frame. Menu show and hide notifications drive its highlight and make it give up
 * the focus. Copy and paste go to the functions handed in, or else work on the pasteboard and the
 * label's own text; key commands pass through the same checks. Number content is fitted by
 * DisplayNumberFit with the current decimal separator.
 */
#include "CalcDisplayLabel.h"

#include "DisplayNumberFit.h"

#include <EditAction.h>
#include <Font.h>
#include <LocaleSeparatorCache.h>
#include <MenuController.h>
#include <NotificationCenter.h>
#include <Pasteboard.h>
#include <Timer.h>

#include <QImage>

CalcDisplayLabel::CalcDisplayLabel() {
    initialize();
}

CalcDisplayLabel::CalcDisplayLabel(const QRectF& frame) : ui::Label(frame) {
    initialize();
}

// The observers and the timer's block capture this, so both are dropped before the label goes
// away.
CalcDisplayLabel::~CalcDisplayLabel() {
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_menuTimer)
        m_menuTimer->invalidate();
    m_willLoseHighlight = nullptr;
}

void CalcDisplayLabel::initialize() {
    setUserInteractionEnabled(true);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Registered under this label, so the single removeObserver(this) drops both observers.
    center.addObserverForName(this, UIMenuControllerDidHideMenuNotification,
                              [this](const Notification&) { menuDidHide(); });
    // Fires for any menu shown; selectText ignores it unless this label holds the focus.
    center.addObserverForName(this, UIMenuControllerDidShowMenuNotification,
                              [this](const Notification&) { selectText(); });
    // An empty default block; handing in an empty function stops deselectText from calling
    // anything.
    m_willLoseHighlight = [] {};
}

void CalcDisplayLabel::setContent(Content content) {
    m_content = content;
    // Redraws because the fitted line depends on the content kind.
    setNeedsDisplay();
}

void CalcDisplayLabel::touchesBeganWithEvent(const ui::TouchSet&, ui::Event*) {
    (void)becomeFirstResponder();
    // Each new touch restarts the delay, so the menu opens menuDelay seconds after the last touch
    // began.
    if (m_menuTimer)
        m_menuTimer->invalidate();
    m_menuTimer = Timer::scheduledTimerWithTimeInterval(menuDelay, TimerRepeat::Once,
                                                        [this](Timer&) { showCopyMenu(); });
}

void CalcDisplayLabel::showCopyMenu() {
    ui::MenuController& menu = ui::MenuController::shared();
    // The frame is in the superview's coordinates, so the target rect is given in that view; with
    // no superview no target rect is set.
    if (ui::View* parent = superview()) {
        parent->setNeedsDisplay();
        menu.setTargetRectInView(frame(), parent);
    }
    menu.setMenuVisibleAnimated(true, true);
    // If neither command can be offered, the label gives up the focus instead of staying
    // highlighted.
    if (canPerformActionWithSender(ui::EditAction::copy, nullptr) ||
        canPerformActionWithSender(ui::EditAction::paste, nullptr))
        selectText();
    else
        (void)resignFirstResponder();
}

void CalcDisplayLabel::selectText() {
    if (!isFirstResponder())
        return;
    setHighlightedTextColor(Qt::black);
    setBackgroundColor(Qt::lightGray);
    setHighlighted(true);
}

void CalcDisplayLabel::deselectText() {
    // The block runs only when leaving the highlighted state, so repeated calls run it once.
    if (isHighlighted() && m_willLoseHighlight)
        m_willLoseHighlight();
    setBackgroundColor(Qt::transparent);
    setHighlighted(false);
}

void CalcDisplayLabel::menuDidHide() {
    // The label only holds the focus for its menu: once that is gone the focus is
    // free again, or typed keys would reach nothing until another key is tapped.
    if (isFirstResponder())
        (void)resignFirstResponder();
    else
        deselectText();
}

bool CalcDisplayLabel::resignFirstResponder() {
    // Deselects whether or not the base class let the focus go.
    const bool resigned = ui::Label::resignFirstResponder();
    deselectText();
    return resigned;
}

bool CalcDisplayLabel::canPerformActionWithSender(const std::string& action,
                                                  const void* sender) const {
    // Without a route Copy is always offered; Paste without a route is offered only when the
    // pasteboard holds non-empty text.
    if (action == ui::EditAction::copy)
        return m_canCopy ? m_canCopy(sender) : true;
    if (action == ui::EditAction::paste) {
        if (m_canPaste)
            return m_canPaste(sender);
        const std::optional<QString> text = ui::Pasteboard::general().string();
        return text && !text->isEmpty();
    }
    // Every other action is refused, so the menu shows only Copy and Paste.
    return false;
}

bool CalcDisplayLabel::performActionWithSender(const std::string& action, const void* sender) {
    if (action == ui::EditAction::copy)
        copy(sender);
    else if (action == ui::EditAction::paste)
        paste(sender);
    else
        return false;
    return true;
}

void CalcDisplayLabel::copy(const void* sender) {
    if (m_copy)
        m_copy(sender);
    else
        ui::Pasteboard::general().setString(text());
}

void CalcDisplayLabel::paste(const void* sender) {
    if (m_paste)
        m_paste(sender);
    else
        setText(ui::Pasteboard::general().string().value_or(QString()));
}

std::vector<ui::KeyCommand> CalcDisplayLabel::keyCommands() const {
    // keyCommands is const but the commands change the label; the blocks hold a raw pointer, so
    // they must not outlive it.
    auto* self = const_cast<CalcDisplayLabel*>(this);
    return {{"c", ui::KeyModifiers::Control, [self] { self->keyCommand(ui::EditAction::copy); }},
            {"v", ui::KeyModifiers::Control, [self] { self->keyCommand(ui::EditAction::paste); }}};
}

void CalcDisplayLabel::keyCommand(const char* action) {
    // As if chosen from the menu: only what the menu would offer, and the menu closes.
    if (canPerformActionWithSender(action, nullptr))
        (void)performActionWithSender(action, nullptr);
    // The menu closes without animation even when the action was refused.
    ui::MenuController::shared().setMenuVisibleAnimated(false, false);
}

QString CalcDisplayLabel::shownText() const {
    // Measures on a fresh 1x1 image device each call, with the label's fitted font.
    const QImage device(1, 1, QImage::Format_ARGB32);
    const QFontMetricsF metrics(ui::Font::forDevice(fittedFont(), &device), &device);
    return fitLine(text(), metrics, bounds().width());
}

QString CalcDisplayLabel::fitLine(const QString& text, const QFontMetricsF& metrics,
                                  double width) const {
    // Expression content keeps the label's usual line fitting.
    if (m_content == Content::Number)
        return DisplayNumberFit::fit(text, metrics, width, currentDecimalSeparator());
    return ui::Label::fitLine(text, metrics, width);
}
