// The row actions and the editing of an entry.
#include "LogTableViewController.h"

#include "LogCounterpart.h"
#include "LogEntryTableCell.h"
#include "PopoverEditLogEntry.h"

#include <ActionSheet.h>
#include <EqDigit.h>
#include <EqParser.h>
#include <Localization.h>
#include <MainQueue.h>
#include <NotificationCenter.h>
#include <Pasteboard.h>
#include <PopoverController.h>
#include <TableView.h>
#include <TextView.h>

// Carries out what a touched row offers: handing the selected entry's expression or result to the
// calculator screen, copying it, deleting it, or opening it in an editor whose text is checked
// against the expression limit, evaluated again and written back. Each action finds its entry at
// the table's selected row through getSelectedLogEntry, changes m_data only under lockData()
// before calling setNeedsSave, and then hands the keyboard back to the counterpart. Editing keeps
// the chosen entry and cell in m_selectedLogEntry and m_selectedTableCell until clearSelections.
// The editor is made once, then shown as a popover on a tablet or presented by the parent
// controller otherwise.
void LogTableViewController::handBackKeyboardFocus() {
    if (m_counterpart)
        m_counterpart->listenForHardwareKeyboardInput();
}

// Does nothing when no row is selected or the entry has no expression; otherwise the keyboard goes
// back to the counterpart even when there is no counterpart to append to.
void LogTableViewController::useExpression() {
    const std::shared_ptr<LogEntry> entry = getSelectedLogEntry();
    if (!entry || !entry->expression())
        return;
    if (m_counterpart)
        m_counterpart->appendExpression(*entry->expression());
    handBackKeyboardFocus();
}

void LogTableViewController::useResult() {
    const std::shared_ptr<LogEntry> entry = getSelectedLogEntry();
    // An entry with no result, or one whose trimmed result is empty, leaves the display untouched
    // and keeps the keyboard where it is.
    const std::optional<QString> result = entry ? entry->getTrimmedResult() : std::nullopt;
    if (!result || result->isEmpty())
        return;
    if (m_counterpart)
        m_counterpart->pasteDisplayValue(result);
    handBackKeyboardFocus();
}

void LogTableViewController::copyLogEntry() {
    const std::shared_ptr<LogEntry> entry = getSelectedLogEntry();
    if (!entry)
        return;
    // An older record may lack a text; it copies as nothing rather than as "(null)".
    ui::Pasteboard::general().setString(entry->expression().value_or(QString()) + QLatin1Char(' ') +
                                        entry->result().value_or(QString()));
    handBackKeyboardFocus();
}

// Removes the row selected in the table, not m_selectedLogEntry; the row is checked against
// m_data's size first, so a selection past the end of the list is ignored.
void LogTableViewController::deleteLogEntry() {
    const std::optional<ui::IndexPath> path = tableView()->indexPathForSelectedRow();
    if (!path || path->row < 0 || static_cast<std::size_t>(path->row) >= m_data.size())
        return;
    {
        const auto lock = lockData();
        // The erase runs under the data lock, like every other change to the list.
        m_data.erase(m_data.begin() + path->row);
    }
    tableView()->reloadData();
    setNeedsSave();
    handBackKeyboardFocus();
}

void LogTableViewController::editLogEquation() {
    // Stops listening for the menu's hide notification first, since menuDismissed would otherwise
    // clear the selection this edit is about to use.
    NotificationCenter::defaultCenter().removeObserverForName(
        this, UIMenuControllerDidHideMenuNotification);
    // When an entry is still held from an earlier edit, its selection is cleared and that editor
    // closed without animation before a new edit begins.
    if (m_selectedLogEntry) {
        clearSelections();
        dismissPopoverAnimated(false);
    }
    const std::optional<ui::IndexPath> path = tableView()->indexPathForSelectedRow();
    // The cell is kept so a tablet popover can be anchored to it; a row with no cell on screen
    // starts no edit.
    m_selectedTableCell =
        path ? dynamic_cast<LogEntryTableCell*>(tableView()->cellForRowAtIndexPath(*path))
             : nullptr;
    if (!m_selectedTableCell)
        return;
    m_selectedLogEntry = getSelectedLogEntry();
    if (!m_selectedLogEntry)
        return;
    makeEditor();
    // The editor starts from the entry's expression, or from empty text for an older record that
    // has none.
    m_editor->setTextFromExpression(m_selectedLogEntry->expression().value_or(QString()));
    presentEditor();
    (void)m_editor->textBox()->becomeFirstResponder();
}

// The form is made when first needed: most sessions never edit an entry, and its fonts and
// bars cost the launch a few milliseconds.
void LogTableViewController::makeEditor() {
    if (m_editor)
        return;
    // Both callbacks capture this; the editor is owned by the log and goes with it.
    m_editor = std::make_unique<PopoverEditLogEntry>([this] { editLogEquationFinished(); },
                                                     [this] { editLogEquationCancelled(); });
    // Only a tablet wraps the editor in a popover; elsewhere m_popover stays null and
    // presentEditor asks the parent controller to show the editor.
    if (isPadDevice()) {
        m_popover = std::make_unique<ui::PopoverController>(m_editor.get());
        m_popover->setDelegate(this);
    }
}

void LogTableViewController::presentEditor() {
    if (!isPadDevice()) {
        if (ui::ViewController* parent = parentViewController())
            parent->presentViewController(m_editor.get(), true);
        return;
    }
    // The popover is shown on a later turn of the main queue; the weak life token makes the queued
    // block return when the log has been destroyed meanwhile, and a cleared cell cancels it too.
    MainQueue::async([this, alive = std::weak_ptr<int>(m_lifeToken)] {
        if (alive.expired() || !m_selectedTableCell)
            return;
        ui::View* host = tableView()->superview();
        if (!host)
            return;
        // The cell's bounds are converted into the table's superview, so the popover's
        // left-pointing arrow lands on the row.
        const QRectF anchor =
            m_selectedTableCell->convertRectToView(m_selectedTableCell->bounds(), host);
        m_popover->presentPopoverFromRectInView(anchor, host, ui::PopoverArrowDirection::Left,
                                                true);
        // The text box can take the keyboard only once it is in the window.
        (void)m_editor->textBox()->becomeFirstResponder();
    });
}

void LogTableViewController::editLogEquationFinished() {
    // When storeEditedEquation refuses the text, the editor stays open with its selection so the
    // text can be shortened; with no entry held, the editor just closes.
    if (m_selectedLogEntry && !storeEditedEquation())
        return;
    clearSelections();
    tableView()->reloadData();
    dismissPopoverAnimated(true);
    setNeedsSave();
}

// A text too long is refused before it is read or parsed, and stays in the editor; so is
// one that comes out too long as the log keeps it.
bool LogTableViewController::storeEditedEquation() {
    const QString typed = m_editor->textBox()->text();
    if (!m_expressionLimit.allowsTextSize(typed.size()))
        return false;
    const QString text = m_editor->getPrettyEquationText();
    if (!m_expressionLimit.allowsText(text))
        return false;
    // A text that evaluates is stored in the parser's own form with a result of "= " and the value
    // written with 20 as its limit; one that fails keeps the typed text and the localised "Invalid
    // Equation".
    EqParser parser(text.toStdString());
    const bool evaluated = parser.Evaluate() && parser.HasResult();
    const QString expression = evaluated ? QString::fromStdString(parser.ToString()) : typed;
    // The parser's form can be longer than what was typed, so the limit is checked again on the
    // text that will actually be stored.
    if (!m_expressionLimit.allowsText(expression))
        return false;
    // Both texts change under the data lock, held until the function returns.
    const auto lock = lockData();
    m_selectedLogEntry->setExpression(expression);
    m_selectedLogEntry->setResult(
        evaluated ? QStringLiteral("= ") + QString::fromStdString(parser.Result()->ToString(20))
                  : Localization::localizedString(QStringLiteral("Invalid Equation")));
    return true;
}

// A cancel leaves the entry as it was and marks nothing for saving.
void LogTableViewController::editLogEquationCancelled() {
    clearSelections();
    dismissPopoverAnimated(true);
}

// A tap outside the popover closes it as a cancel: the selection is dropped and the entry left
// unchanged.
bool LogTableViewController::popoverControllerShouldDismissPopover(ui::PopoverController&) {
    clearSelections();
    return true;
}

void LogTableViewController::dismissPopoverAnimated(bool animated) {
    // On a tablet both the popover and any shown action sheet close, the sheet with index -1,
    // which actionSheetDidDismissWithButtonIndex treats as a cancel; elsewhere the parent
    // dismisses what it presented, and either way the keyboard goes back to the calculator.
    if (isPadDevice()) {
        if (m_popover)
            m_popover->dismissPopoverAnimated(animated);
        if (m_actionSheet && m_actionSheet->isShown())
            m_actionSheet->dismissWithClickedButtonIndexAnimated(-1, true);
    } else if (ui::ViewController* parent = parentViewController()) {
        parent->dismissViewControllerAnimated(animated);
    }
    handBackKeyboardFocus();
}

bool LogTableViewController::editorHoldsKeyboardFocus() const {
    // False until the editor is first made.
    return m_editor && m_editor->textBox()->isFirstResponder();
}
