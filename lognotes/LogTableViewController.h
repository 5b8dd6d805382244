#pragma once

#include "ExpressionLimit.h"
#include "LogEntry.h"
#include "LogSaveState.h"

#include <ActionSheetDelegate.h>
#include <PopoverControllerDelegate.h>
#include <TableViewController.h>
#include <TableViewDataSource.h>
#include <TableViewDelegate.h>

#include <QByteArray>
#include <QFont>
#include <QString>

#include <BoundedFile.h>

#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class LogCounterpart;
class LogEntryTableCell;
class PopoverEditLogEntry;
class Timer;

namespace ui {
class ActionSheet;
class PopoverController;
} // namespace ui

using LogEntryList = std::vector<std::shared_ptr<LogEntry>>;

// The calculation log: a table of the finished calculations, oldest first, capped at
// 960 rows. A touched row offers its entry to the calculator, to the expression
// editor, to the clipboard or to deletion (an action sheet on a tablet, the edit menu
// on a phone). The log is kept in a file, saved every minute on a background thread
// when it changed and at once when the app resigns active.
class LogTableViewController : public ui::TableViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::ActionSheetDelegate,
                               public ui::PopoverControllerDelegate {
public:
    // Reads the saved log, makes the editor and starts the save timer.
    LogTableViewController();
    ~LogTableViewController() override;

    // The screen; not owned.
    [[nodiscard]] LogCounterpart* calculatorViewController() const { return m_counterpart; }
    void setCalculatorViewController(LogCounterpart* counterpart) { m_counterpart = counterpart; }

    // An empty expression adds nothing.
    void logExpressionWithResult(const QString& expression, const QString& result);
    void clearLogEntries();
    [[nodiscard]] QString getLogEntriesAsStringWithSeparator(const QString& separator) const;
    void dismissPopoverAnimated(bool animated);
    [[nodiscard]] PopoverEditLogEntry* editLogEntryContent() const { return m_editor.get(); }
    [[nodiscard]] const ExpressionLimit& expressionLimit() const { return m_expressionLimit; }
    // The log's editor holds the keyboard focus.
    [[nodiscard]] bool editorHoldsKeyboardFocus() const;

    // Row actions on the selected row.
    void useExpression();
    void useResult();
    void editLogEquation();
    void copyLogEntry();
    void deleteLogEntry();
    void editLogEquationFinished();
    void editLogEquationCancelled();

    // Saving.
    void saveLogEntriesInNewThread();
    void applicationWillResignActive();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    [[nodiscard]] Timer* autoSaveTimer() const { return m_autoSaveTimer.get(); }

    [[nodiscard]] static QString getSaveFilePath();
    // Never fails: a missing or damaged file gives an empty list (and a damaged one is
    // kept aside, since the next save replaces it).
    [[nodiscard]] LogEntryList loadSavedLogEntries();
    // Says where an unreadable log was kept; one that could not be kept is left in place
    // and never saved over.
    void keptAside(const QString& path, const std::optional<QString>& aside);
    // The next log made starts empty and reads its file on a thread of its own once the
    // display's next frame is up: a long log never holds up the start. Entries logged
    // meanwhile go after the saved ones (a clear meanwhile drops those), and nothing is
    // saved before they are in. Main thread, before the log is made.
    static void readSavedLogAfterNextFrame();
    // The saved log is still being read: nothing is saved before it is in.
    [[nodiscard]] bool isLoading() const { return m_pendingLoad.valid(); }
    // Joins older-form expression, result and spacer records into one entry each.
    void migrateLogEntriesInData(LogEntryList& data) const;
    // Writes the entries when there are unsaved changes; a failed write keeps them unsaved.
    void saveLogEntries();

    // The entries, oldest first. Main thread; a change holds lockData() and then calls
    // setNeedsSave(), so a save copies the list between changes.
    [[nodiscard]] LogEntryList& data() { return m_data; }
    [[nodiscard]] std::unique_lock<std::mutex> lockData() { return std::unique_lock(m_dataMutex); }
    [[nodiscard]] bool needsSave() const { return m_saveState->needsSave(); }
    void setNeedsSave() { m_saveState->recordChange(); }

    // The archive of a list: its element list at the archive's top level.
    [[nodiscard]] static QByteArray encodeLogEntries(const LogEntryList& entries);
    // The file of the newest entries that fits in `maxSaveFileBytes`, so the next start
    // reads it back: entries another program wrote may be longer than any the app takes.
    [[nodiscard]] static QByteArray encodeNewestEntriesThatFit(const LogEntryList& entries);
    // Throws KeyedArchiveError when the bytes hold no list of log entries.
    [[nodiscard]] static LogEntryList decodeLogEntries(const QByteArray& bytes);

    [[nodiscard]] const QFont& expressionFont() const { return m_expressionFont; }
    [[nodiscard]] const QFont& resultFont() const { return m_resultFont; }
    [[nodiscard]] std::shared_ptr<LogEntry> getSelectedLogEntry();
    [[nodiscard]] const std::shared_ptr<LogEntry>& selectedLogEntry() const {
        return m_selectedLogEntry;
    }
    [[nodiscard]] ui::ActionSheet* logEntryActionSheet() const { return m_actionSheet.get(); }
    [[nodiscard]] ui::PopoverController* editLogEntryPopover() const { return m_popover.get(); }
    [[nodiscard]] Timer* showMenuTimer() const { return m_showMenuTimer.get(); }
    [[nodiscard]] static bool isPadDevice();

    // Table, sheet and popover.
    void viewDidLoad() override;
    [[nodiscard]] int tableViewNumberOfRowsInSection(ui::TableView& tableView,
                                                     int section) override;
    [[nodiscard]] std::unique_ptr<ui::TableViewCell>
    tableViewCellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
    [[nodiscard]] std::optional<double>
    tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                          const ui::IndexPath& path) override;
    void actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet, int index) override;
    void actionSheetCancel(ui::ActionSheet& sheet) override;
    [[nodiscard]] bool popoverControllerShouldDismissPopover(ui::PopoverController&) override;
    void willAnimateRotationToInterfaceOrientationDuration(ui::InterfaceOrientation orientation,
                                                           double duration) override;
    [[nodiscard]] bool
    shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) const override {
        return true;
    }

    static constexpr const char* saveFileName = "calculator_log.txt";
    static constexpr std::size_t maximumEntries = 960;
    static constexpr std::size_t trimmedEntries = 60;
    static constexpr double autoSaveInterval = 60.0;
    // The most one entry takes in the file: its texts in UTF-16 (a result is at most 20
    // digits with separators and exponent, or a localised "Invalid Equation"), its record
    // and its references.
    static constexpr qint64 maxResultLength = 64;
    static constexpr qint64 maxEntryBytes =
        2 * (ExpressionLimit::maxLoggedLength + maxResultLength) + 256;
    // Holds a full log of the longest calculations the app accepts. A larger file is none
    // it wrote, and is refused at start like a damaged one.
    static constexpr qint64 maxSaveFileBytes = 16 << 20;
    static_assert(qint64(maximumEntries) * maxEntryBytes + 4096 <= maxSaveFileBytes);
    static constexpr double showMenuDelay = 0.25;
    static constexpr double loadPollInterval = 0.01;

private:
    // The saved log as read and decoded, before anything is done about what was found.
    struct SavedLog {
        QString path;
        BoundedFile::Result file;
        std::optional<LogEntryList> entries;
        QString decodeError;
    };

    [[nodiscard]] static SavedLog readSavedLog(const QString& path);
    [[nodiscard]] static std::future<SavedLog>& readAfterNextFrame();
    [[nodiscard]] LogEntryList entriesFrom(SavedLog saved);
    void takeSavedLogOnceRead();
    // Takes the saved log in once it is read; with `now`, reads it here when it is not yet.
    void finishLoading(bool now);

    // The row of an entry in a table of that width.
    [[nodiscard]] double rowHeight(LogEntry& entry, double tableWidth) const;

    [[nodiscard]] LogEntryList snapshot(std::uint64_t& changeCount);
    static void writeSnapshot(LogSaveState& state, const LogEntryList& entries,
                              std::uint64_t changeCount, const QString& path);
    void startAutoSaveTimer();
    void stopTimers();
    void clearSelections();
    void scrollViewToBottom();
    void handBackKeyboardFocus();
    void showActionSheet(LogEntryTableCell& cell);
    void prepareMenu(LogEntryTableCell& cell);
    void showMenu();
    void menuDismissed();
    void makeEditor();
    void presentEditor();
    // Puts the editor's text into the selected entry; false when the limit refused it.
    [[nodiscard]] bool storeEditedEquation();

    LogEntryList m_data;
    std::mutex m_dataMutex;
    std::future<SavedLog> m_pendingLoad;
    std::shared_ptr<Timer> m_loadTimer;
    bool m_clearedWhileLoading = false;
    std::shared_ptr<LogSaveState> m_saveState = std::make_shared<LogSaveState>();
    LogCounterpart* m_counterpart = nullptr;
    std::shared_ptr<LogEntry> m_selectedLogEntry;
    LogEntryTableCell* m_selectedTableCell = nullptr;
    std::unique_ptr<PopoverEditLogEntry> m_editor;
    ExpressionLimit m_expressionLimit;
    std::unique_ptr<ui::PopoverController> m_popover;
    std::shared_ptr<Timer> m_autoSaveTimer;
    std::unique_ptr<ui::ActionSheet> m_actionSheet;
    QFont m_expressionFont;
    QFont m_resultFont;
    std::shared_ptr<Timer> m_showMenuTimer;
    LogEntryTableCell* m_firstResponderCell = nullptr;
    // Lets a queued presentation of the editor tell that the log still exists.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};
