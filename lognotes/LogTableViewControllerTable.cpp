// The table: its rows, appending, and what a touched row offers.
#include "LogTableViewController.h"

#include "LogCounterpart.h"
#include "LogEntryTableCell.h"

#include <ActionSheet.h>
#include <Label.h>
#include <Localization.h>
#include <MenuController.h>
#include <NotificationCenter.h>
#include <TableView.h>
#include <Timer.h>

namespace {

// Feeds the log to the table and turns a touch on a row into a choice of actions. Rows map one to
// one onto m_data by index, and each read checks the index against m_data's size. Appending,
// trimming and clearing change m_data under lockData(), then mark it for saving and reload the
// table. A selected row becomes first responder and opens either an action sheet on a tablet,
// whose pressed button is matched back by its localized title, or on a phone the shared edit menu
// after showMenuDelay, whose hiding clears the selection and returns the keyboard.
const QString kCellIdentifier = QStringLiteral("Cell");
// Wide enough for any one-line entry, whatever the table's width when it is made.
constexpr double oneLineWidth = 1000;

// Every title goes through this both when the sheet is built and when its pressed button is
// matched, so the two compare in the same language.
QString localized(const char* text) {
    return Localization::localizedString(QString::fromLatin1(text));
}

} // namespace

void LogTableViewController::viewDidLoad() {
    ui::TableViewController::viewDidLoad();
    tableView()->setDataSource(this);
    tableView()->setDelegate(this);
    // Rows are measured as they come into view, at the height of a one-line entry until
    // then: a full log of long entries would otherwise be wrapped whole before it shows.
    LogEntry oneLine;
    // A short sample entry stands in for any row not yet measured.
    oneLine.setExpression(QStringLiteral("1+1"));
    oneLine.setResult(QStringLiteral("= 2"));
    tableView()->setEstimatedRowHeight(rowHeight(oneLine, oneLineWidth));
}

void LogTableViewController::logExpressionWithResult(const QString& expression,
                                                     const QString& result) {
    // An empty expression is dropped without touching the list, the table or the save state.
    if (expression.isEmpty())
        return;
    {
        const auto lock = lockData();
        // The result is stored behind "= ", the same form storeEditedEquation gives an edited
        // result.
        m_data.push_back(
            LogEntry::initWithExpressionAndResult(expression, QStringLiteral("= ") + result));
        // Trimming happens only once the cap is passed, and then drops the oldest 60 at once: the
        // 961st entry leaves 901, so the next 59 appends trim nothing.
        if (m_data.size() > maximumEntries)
            m_data.erase(m_data.begin(), m_data.begin() + trimmedEntries);
    }
    setNeedsSave();
    tableView()->reloadData();
    // Scrolls so the entry just added is in view.
    scrollViewToBottom();
}

void LogTableViewController::clearLogEntries() {
    // Records whether the clear came while the saved log is still being read, so the saved entries
    // can be dropped instead of going before the new ones; a clear after loading sets it back to
    // false.
    m_clearedWhileLoading = isLoading();
    {
        const auto lock = lockData();
        m_data.clear();
    }
    tableView()->reloadData();
    setNeedsSave();
}

QString LogTableViewController::getLogEntriesAsStringWithSeparator(const QString& separator) const {
    QString text;
    // Each entry gives its expression and its result, each followed by the separator, so the text
    // ends with one; a missing text counts as empty, and an empty log gives an empty string.
    for (const auto& entry : m_data)
        text += entry->expression().value_or(QString()) + separator +
                entry->result().value_or(QString()) + separator;
    return text;
}

void LogTableViewController::scrollViewToBottom() {
    ui::TableView* table = tableView();
    // An empty table skips the scroll, which would otherwise ask for row -1.
    if (const int rows = table->numberOfRowsInSection(0); rows > 0)
        table->scrollToRowAtIndexPath({0, rows - 1}, ui::TableScrollPosition::Bottom, true);
}

std::shared_ptr<LogEntry> LogTableViewController::getSelectedLogEntry() {
    // Null when nothing is selected or the selected row no longer exists in m_data.
    const std::optional<ui::IndexPath> path = tableView()->indexPathForSelectedRow();
    if (!path || path->row < 0 || static_cast<std::size_t>(path->row) >= m_data.size())
        return nullptr;
    return m_data[static_cast<std::size_t>(path->row)];
}

void LogTableViewController::clearSelections() {
    // Drops the table's selection as well as the entry and cell held for editing.
    if (const std::optional<ui::IndexPath> path = tableView()->indexPathForSelectedRow())
        tableView()->deselectRowAtIndexPath(*path, true);
    m_selectedLogEntry.reset();
    m_selectedTableCell = nullptr;
}

int LogTableViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(m_data.size());
}

std::unique_ptr<ui::TableViewCell>
LogTableViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                       const ui::IndexPath& path) {
    std::unique_ptr<ui::TableViewCell> reused =
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // A recycled cell that is not a LogEntryTableCell is replaced by a new one.
    if (!dynamic_cast<LogEntryTableCell*>(reused.get()))
        reused = std::make_unique<LogEntryTableCell>(kCellIdentifier);
    auto* cell = static_cast<LogEntryTableCell*>(reused.get());
    // A row outside m_data gets the cell unfilled rather than an out-of-range read.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= m_data.size())
        return reused;
    const std::shared_ptr<LogEntry>& entry = m_data[static_cast<std::size_t>(path.row)];
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
    cell->setLogEntry(entry);
    cell->setLogTableViewController(this);
    cell->takeLabels(m_expressionFont, m_resultFont);
    cell->expressionLabel()->setText(entry->expression().value_or(QString()));
    cell->resultLabel()->setText(entry->result().value_or(QString()));
    return reused;
}

std::optional<double>
LogTableViewController::tableViewHeightForRowAtIndexPath(ui::TableView& tableView,
                                                         const ui::IndexPath& path) {
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= m_data.size())
        return std::nullopt;
    // Null for a row outside m_data.
    return rowHeight(*m_data[static_cast<std::size_t>(path.row)], tableView.bounds().width());
}

double LogTableViewController::rowHeight(LogEntry& entry, double tableWidth) const {
    // The texts are fitted to the table's width less 14, and 20 is added to their two heights: a
    // table 320 wide fits them to 306.
    const int width = static_cast<int>(tableWidth - 14);
    return entry.getActualExpressionFontSizeForWidthAndFont(width, m_expressionFont).height() +
           entry.getActualResultFontSizeForWidthAndFont(width, m_resultFont).height() + 20;
}

void LogTableViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                              const ui::IndexPath& path) {
    auto* cell = dynamic_cast<LogEntryTableCell*>(tableView.cellForRowAtIndexPath(path));
    // A row with no cell on screen does nothing.
    if (!cell)
        return;
    (void)cell->becomeFirstResponder();
    // Kept so menuDismissed can make the cell give up first responder later.
    m_firstResponderCell = cell;
    cell->setNeedsDisplay();
    if (isPadDevice())
        showActionSheet(*cell);
    else
        prepareMenu(*cell);
}

void LogTableViewController::showActionSheet(LogEntryTableCell& cell) {
    m_actionSheet = std::make_unique<ui::ActionSheet>(QString(), this);
    // The delete button's index depends on what comes before it: Edit, Copy, Delete alone put
    // Delete at 2; a valid equation adds Use Expression and Use Result ahead, putting it at 4.
    int destructive = 2;
    if (const auto entry = getSelectedLogEntry(); entry && entry->isValidEquation()) {
        m_actionSheet->addButtonWithTitle(localized("Use Expression"));
        m_actionSheet->addButtonWithTitle(localized("Use Result"));
        destructive += 2;
    }
    for (const char* title : {"Edit", "Copy", "Delete"})
        m_actionSheet->addButtonWithTitle(localized(title));
    m_actionSheet->setDestructiveButtonIndex(destructive);
    m_actionSheet->setActionSheetStyle(ui::ActionSheetStyle::BlackOpaque);
    m_actionSheet->showFromRectInView(cell.frame(), cell.superview(), true);
}

void LogTableViewController::actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet,
                                                                  int index) {
    // -1 comes from a dismissal in code, on closing the popover or turning the screen, and counts
    // as a cancel.
    if (index < 0) {
        clearSelections();
        handBackKeyboardFocus();
        return;
    }
    // Delete is found by its index, the other buttons by their localized titles, since their
    // indexes shift with the two optional buttons.
    if (index == sheet.destructiveButtonIndex()) {
        deleteLogEntry();
        return;
    }
    const QString title = sheet.buttonTitleAtIndex(index);
    if (title == localized("Use Expression")) {
        useExpression();
        clearSelections();
    } else if (title == localized("Use Result")) {
        useResult();
        clearSelections();
    } else if (title == localized("Edit")) {
        // Edit keeps the selection, which the editor needs.
        editLogEquation();
    } else if (title == localized("Copy")) {
        copyLogEntry();
        clearSelections();
    }
}

void LogTableViewController::actionSheetCancel(ui::ActionSheet&) {
    clearSelections();
    handBackKeyboardFocus();
}

void LogTableViewController::willAnimateRotationToInterfaceOrientationDuration(
    ui::InterfaceOrientation orientation, double duration) {
    ui::TableViewController::willAnimateRotationToInterfaceOrientationDuration(orientation,
                                                                               duration);
    // Only a tablet shows a sheet; there a turn of the screen closes it without animation and
    // drops the selection.
    if (!isPadDevice())
        return;
    if (m_actionSheet && m_actionSheet->isShown())
        m_actionSheet->dismissWithClickedButtonIndexAnimated(-1, false);
    clearSelections();
}

void LogTableViewController::prepareMenu(LogEntryTableCell& cell) {
    ui::MenuController& menu = ui::MenuController::shared();
    menu.setMenuItems({{localized("Use Expression"), "useExpression:"},
                       {localized("Use Result"), "useResult:"},
                       {localized("Edit"), "editLogEquation:"},
                       {localized("Copy"), "copyLogEntry:"},
                       {localized("Delete"), "deleteLogEntry:"}});
    menu.setTargetRectInView(cell.frame(), cell.superview());
    // A second touch within the delay restarts it, so only the last row's menu appears.
    if (m_showMenuTimer)
        m_showMenuTimer->invalidate();
    // The menu appears once, showMenuDelay seconds after the touch, at the target rect set just
    // before.
    m_showMenuTimer = Timer::scheduledTimerWithTimeInterval(showMenuDelay, TimerRepeat::Once,
                                                            [this](Timer&) { showMenu(); });
}

void LogTableViewController::showMenu() {
    if (m_showMenuTimer)
        m_showMenuTimer->invalidate();
    // The timer is cleared before the menu shows, because menuDismissed treats a live timer as a
    // menu still pending.
    m_showMenuTimer.reset();
    ui::MenuController::shared().setMenuVisibleAnimated(true, true);
    NotificationCenter::defaultCenter().addObserverForName(
        this, UIMenuControllerDidHideMenuNotification,
        [this](const Notification&) { menuDismissed(); });
}

void LogTableViewController::menuDismissed() {
    // A hide reported while a new menu is still waiting on its timer belongs to the previous menu,
    // and leaves the new selection alone.
    if (m_showMenuTimer)
        return;
    // The observer is removed first, so each shown menu clears the selection only once.
    NotificationCenter::defaultCenter().removeObserverForName(
        this, UIMenuControllerDidHideMenuNotification);
    clearSelections();
    if (m_firstResponderCell)
        (void)m_firstResponderCell->resignFirstResponder();
    m_firstResponderCell = nullptr;
    if (m_counterpart)
        (void)m_counterpart->checkForHardwareKeyboardListening();
}
