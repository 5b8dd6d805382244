// The log and notes panels' menus: the action sheets for copying and for the paid
// edition's e-mail and print items, the erase sheets with the notes' undo and redo,
// their answers, and the notes text toggle.
#include "CalculatorViewController.h"

#include "ActionSheet.h"
#include "Button.h"
#include "Localization.h"
#include "LogTableViewController.h"
#include "PaintingView.h"
#include "Pasteboard.h"
#include "PrintInteractionController.h"
#include "SettingKeys.h"
#include "SettingsManager.h"

namespace {

QString localized(const char* english) {
    return Localization::localizedString(QString::fromUtf8(english));
}

// "Email (Paid Version)": the paid edition's items carry its name.
QString paidItem(const char* english) {
    // Each half is localized on its own and the two are joined with a space, so the translated
    // edition name always sits in parentheses after the translated item name.
    return QStringLiteral("%1 %2").arg(localized(english),
                                       QStringLiteral("(%1)").arg(localized("Paid Version")));
}

// The setting is asked for on every call rather than kept here, so each sheet built and each paid
// item chosen follows the value the settings manager gives at that moment.
bool neverShowUpgrade() {
    return SettingsManager::getBoolForSetting(NeverShowUpgradeKey);
}

} // namespace

void CalculatorViewController::showLogActions(ui::Control&) {
    showSheet(makeActionsSheet(localized("Log")), m_outlets.bLogAction, m_outlets.vLog);
}

void CalculatorViewController::showNotesActions(ui::Control&) {
    showSheet(makeActionsSheet(localized("Notes")), m_outlets.bNotesAction, m_outlets.vNotes);
    if (m_outlets.vNotesPainting)
        m_outlets.vNotesPainting->buttonPressed();
}

void CalculatorViewController::eraseLog(ui::Control&) {
    showSheet(makeEraseSheet(localized("Log")), m_outlets.bLogDelete, m_outlets.vLog);
}

// Button order on this sheet is Erase at 0, then Undo at 1 when the drawing can undo, then Redo at
// the next index when it can redo; answerNotesSheet decodes indexes by this order. For example,
// with nothing to undo but something to redo, Redo lands at index 1.
void CalculatorViewController::eraseNotes(ui::Control&) {
    auto sheet = makeEraseSheet(localized("Notes"));
    if (PaintingView* notes = m_outlets.vNotesPainting) {
        if (notes->canUndo())
            (void)sheet->addButtonWithTitle(notes->undoName());
        if (notes->canRedo())
            (void)sheet->addButtonWithTitle(notes->redoName());
    }
    // showSheet appends Cancel after the undo and redo items on non-pad devices, so the Cancel
    // index always follows them.
    showSheet(std::move(sheet), m_outlets.bNotesDelete, m_outlets.vNotes);
    if (m_outlets.vNotesPainting)
        m_outlets.vNotesPainting->buttonPressed();
}

void CalculatorViewController::toggleTextNotes(ui::Control&) {
    // The notes have no text-entry mode in this edition: typed notes are a paid feature.
    if (m_outlets.vNotesPainting && !m_outlets.vNotesPainting->isTextMode())
        offerPaidEdition();
}

// Indexes are Copy 0, Email 1 and Print 2 when printing is available; answerLogSheet and
// answerNotesSheet map these positions onto their copy, email and print handlers in that order.
std::unique_ptr<ui::ActionSheet>
CalculatorViewController::makeActionsSheet(const QString& title) const {
    auto sheet = std::make_unique<ui::ActionSheet>(title);
    (void)sheet->addButtonWithTitle(localized("Copy"));
    (void)sheet->addButtonWithTitle(paidItem("Email"));
    const bool printing = ui::PrintInteractionController::isPrintingAvailable();
    if (printing)
        (void)sheet->addButtonWithTitle(paidItem("Print"));
    if (neverShowUpgrade()) {
        // Position 1 is the Email item and position 2 the Print item, counted among the sheet's
        // button subviews by setButtonToStateInSheet.
        setButtonToStateInSheet(1, false, *sheet);
        if (printing)
            setButtonToStateInSheet(2, false, *sheet);
    }
    return sheet;
}

std::unique_ptr<ui::ActionSheet>
CalculatorViewController::makeEraseSheet(const QString& title) const {
    auto sheet = std::make_unique<ui::ActionSheet>(title);
    // Erase is index 0 and is marked destructive; the dismissal handler tells erase sheets from
    // actions sheets only by whether a destructive index is set.
    sheet->setDestructiveButtonIndex(sheet->addButtonWithTitle(localized("Erase")));
    return sheet;
}

void CalculatorViewController::showSheet(std::unique_ptr<ui::ActionSheet> sheet, ui::Button* anchor,
                                         ui::View* panel) {
    // On non-pad devices Cancel is added last, after every item. On a pad no Cancel button is
    // added, and any index the sheet reports is handled as an item.
    if (!isPadDevice())
        sheet->setCancelButtonIndex(sheet->addButtonWithTitle(localized("Cancel")));
    sheet->setDelegate(this);
    sheet->setActionSheetStyle(ui::ActionSheetStyle::BlackOpaque);
    // Holding the sheet here keeps it alive while on screen; assigning destroys any sheet held
    // before.
    m_actionSheet = std::move(sheet);
    // Without an anchor button or a panel, the sheet is kept and its delegate set, but it is not
    // shown.
    if (anchor && panel)
        m_actionSheet->showFromRectInView(anchor->frame(), panel, true);
}

// Only Button subviews are counted, in subview order; an index past the last button changes
// nothing.
void CalculatorViewController::setButtonToStateInSheet(int index, bool state,
                                                       ui::ActionSheet& sheet) {
    int count = 0;
    for (ui::View* view : sheet.subviews()) {
        auto* button = dynamic_cast<ui::Button*>(view);
        if (!button)
            continue;
        if (count == index) {
            button->setEnabled(state);
            return;
        }
        ++count;
    }
}

void CalculatorViewController::actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet,
                                                                    int index) {
    // A negative index or the Cancel index answers nothing, but keyboard listening and the sheet
    // release below still happen.
    if (index >= 0 && index != sheet.cancelButtonIndex()) {
        const bool erase = sheet.destructiveButtonIndex() >= 0;
        // The log sheets are titled with this same localized "Log" string in showLogActions and
        // eraseLog; any other title is taken as a notes sheet.
        if (sheet.title() == localized("Log"))
            answerLogSheet(erase, index);
        else
            answerNotesSheet(erase, index);
    }
    listenForHardwareKeyboardInput();
    // Only the sheet currently held is released, so a late report from a sheet that was already
    // replaced leaves the current sheet in place.
    if (&sheet == m_actionSheet.get())
        m_actionSheet.reset(); // the sheet is off the screen and reports nothing more
}

// On the log's erase sheet only index 0, Erase, acts.
void CalculatorViewController::answerLogSheet(bool erase, int index) {
    if (!erase)
        runActionsCommand(index,
                          {&CalculatorViewController::copyLog, &CalculatorViewController::emailLog,
                           &CalculatorViewController::printLog});
    else if (index == 0 && m_logController)
        m_logController->clearLogEntries();
}

// On the notes' erase sheet, any index other than 0 and an undoable 1 means redo. Cancel never
// gets here because the dismissal handler filters it out.
void CalculatorViewController::answerNotesSheet(bool erase, int index) {
    PaintingView* notes = m_outlets.vNotesPainting;
    if (!erase)
        runActionsCommand(index, {&CalculatorViewController::copyNotes,
                                  &CalculatorViewController::emailNotes,
                                  &CalculatorViewController::printNotes});
    else if (!notes)
        return;
    else if (index == 0)
        notes->erase();
    else if (index == 1 && notes->canUndo())
        notes->undo();
    else
        notes->redo();
}

// The bounds check keeps a stray index from calling through a missing entry. On non-pad devices
// without printing, index 2 is Cancel, which is filtered before this point, so printLog is reached
// only when a Print item exists.
void CalculatorViewController::runActionsCommand(int index, const ActionsCommands& commands) {
    if (index >= 0 && index < static_cast<int>(commands.size()))
        (this->*commands[static_cast<std::size_t>(index)])();
}

void CalculatorViewController::copyLog() {
    // Entries are joined with "\r\n" line breaks.
    if (m_logController)
        ui::Pasteboard::general().setString(
            m_logController->getLogEntriesAsStringWithSeparator(QStringLiteral("\r\n")));
}

void CalculatorViewController::copyNotes() {
    if (!m_outlets.vNotesPainting)
        return;
    // Nothing is put on the pasteboard when the drawing yields no image.
    if (const std::optional<ui::Image> image = m_outlets.vNotesPainting->getNotesAsImage())
        ui::Pasteboard::general().setImage(*image);
}

// Nothing is sent or printed in this edition: these items lead to the paid one.
void CalculatorViewController::emailLog() {
    offerPaidEdition();
}

void CalculatorViewController::emailNotes() {
    offerPaidEdition();
}

void CalculatorViewController::printLog() {
    offerPaidEdition();
}

void CalculatorViewController::printNotes() {
    offerPaidEdition();
}

// With the never-show-upgrade setting on, the paid items do nothing at all.
void CalculatorViewController::offerPaidEdition() {
    if (!neverShowUpgrade())
        showUpgradePopup();
}
