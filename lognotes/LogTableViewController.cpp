// Creation, the log file and the saves.
#include "LogTableViewController.h"

#include "PopoverEditLogEntry.h"

#include <ActionSheet.h>
#include <BoundedFile.h>
#include <DamagedFile.h>
#include <DetachedThread.h>
#include <Device.h>
#include <Font.h>
#include <KeyedArchiveError.h>
#include <KeyedArchiver.h>
#include <KeyedArray.h>
#include <KeyedUnarchiver.h>
#include <NotificationCenter.h>
#include <Paths.h>
#include <PopoverController.h>
#include <RunLoop.h>
#include <SaveOutcome.h>
#include <SystemLog.h>
#include <TableView.h>
#include <Timer.h>

#include <set>

#include <sys/resource.h>

namespace {

constexpr int lowestPriority = 19; // the highest niceness

const QString kObjectsKey = QStringLiteral("NS.objects");
const QString kFirstOlderObjectKey = QStringLiteral("NS.object.0");

bool hasNeither(const LogEntry& entry) {
    return !entry.expression() && !entry.result();
}

// An expression line, then a result line, then a spacer.
bool isOlderCalculation(const LogEntry& a, const LogEntry& b, const LogEntry& c) {
    return !b.expression() && !a.result() && hasNeither(c);
}

std::shared_ptr<LogEntry> copyOf(const LogEntry& entry) {
    return LogEntry::initWithExpressionAndResult(entry.expression(), entry.result());
}

} // namespace

LogTableViewController::LogTableViewController()
    : ui::TableViewController(ui::TableStyle::Plain),
      m_expressionFont(ui::Font::fontWithName(QStringLiteral("ArialMT"), 14)),
      m_resultFont(ui::Font::fontWithName(QStringLiteral("Arial-BoldMT"), 14)) {
    LogEntry::registerClass();
    if (readAfterNextFrame().valid())
        takeSavedLogOnceRead();
    else
        m_data = loadSavedLogEntries();
    startAutoSaveTimer();
    auto& center = NotificationCenter::defaultCenter();
    center.addObserverForName(this, UIApplicationWillResignActiveNotification,
                              [this](const Notification&) { applicationWillResignActive(); });
    center.addObserverForName(this, UIApplicationWillEnterForegroundNotification,
                              [this](const Notification&) { applicationWillEnterForeground(); });
    // Losing the focus resigns active without leaving the foreground: the timer that
    // resigning stopped must run again once the app is active.
    center.addObserverForName(this, UIApplicationDidBecomeActiveNotification,
                              [this](const Notification&) { applicationDidBecomeActive(); });
}

LogTableViewController::~LogTableViewController() {
    NotificationCenter::defaultCenter().removeObserver(this);
    stopTimers();
    if (ui::TableView* table = dynamic_cast<ui::TableView*>(viewIfLoaded())) {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
    // The sheet and the popover go before the editor they may still show.
    m_actionSheet.reset();
    m_popover.reset();
}

void LogTableViewController::startAutoSaveTimer() {
    if (m_autoSaveTimer)
        m_autoSaveTimer->invalidate();
    m_autoSaveTimer = Timer::scheduledTimerWithTimeInterval(
        autoSaveInterval, TimerRepeat::Repeating, [this](Timer&) { saveLogEntriesInNewThread(); });
}

void LogTableViewController::stopTimers() {
    for (std::shared_ptr<Timer>* timer : {&m_autoSaveTimer, &m_showMenuTimer, &m_loadTimer}) {
        if (*timer)
            (*timer)->invalidate();
        timer->reset();
    }
}

void LogTableViewController::applicationWillResignActive() {
    // What was logged while the file was read is saved with what it held.
    finishLoading(true);
    saveLogEntries();
    if (m_autoSaveTimer)
        m_autoSaveTimer->invalidate();
    m_autoSaveTimer.reset();
}

void LogTableViewController::applicationWillEnterForeground() {
    startAutoSaveTimer();
}

void LogTableViewController::applicationDidBecomeActive() {
    if (!m_autoSaveTimer)
        startAutoSaveTimer();
}

bool LogTableViewController::isPadDevice() {
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

QString LogTableViewController::getSaveFilePath() {
    return QStringLiteral("%1/%2").arg(Paths::libraryDirectory(), QLatin1String(saveFileName));
}

void LogTableViewController::keptAside(const QString& path, const std::optional<QString>& aside) {
    if (!aside) {
        // No copy could be made (a full disk): the next save would replace the only one.
        SystemLog::write("Could not keep a copy of %@; it is not saved over", path);
        m_saveState->keepFileAsItIs();
        SaveOutcome::reportUnreadable(SaveOutcome::Kind::Log);
        return;
    }
    SystemLog::write("Kept the unreadable log as %@", *aside);
    SaveOutcome::reportSetAside(SaveOutcome::Kind::Log, path, *aside);
}

LogTableViewController::SavedLog LogTableViewController::readSavedLog(const QString& path) {
    SavedLog log{path, BoundedFile::read(path, maxSaveFileBytes), {}, {}};
    if (log.file.verdict != BoundedFile::Verdict::Read)
        return log;
    try {
        log.entries = decodeLogEntries(log.file.bytes);
    } catch (const std::exception& error) {
        log.decodeError = QString::fromUtf8(error.what());
    }
    log.file.bytes.clear();
    return log;
}

std::future<LogTableViewController::SavedLog>& LogTableViewController::readAfterNextFrame() {
    static std::future<SavedLog> log;
    return log;
}

void LogTableViewController::readSavedLogAfterNextFrame() {
    LogEntry::registerClass();
    auto promise = std::make_shared<std::promise<SavedLog>>();
    readAfterNextFrame() = promise->get_future();
    // Read once the first frame is up, on a thread that yields to the start-up work on a busy
    // machine: the file's pages and the entries' memory do not compete with the first frame.
    RunLoop::main().performAfterNextFrame([promise, path = getSaveFilePath()] {
        DetachedThread::detachNewThread([promise, path] {
            (void)setpriority(PRIO_PROCESS, 0, lowestPriority);
            promise->set_value(readSavedLog(path));
        });
    });
}

void LogTableViewController::takeSavedLogOnceRead() {
    m_pendingLoad = std::move(readAfterNextFrame());
    // Looked for from the main loop once the first frame is up, so the screen never waits
    // for a long log.
    RunLoop::main().performAfterNextFrame([this, alive = std::weak_ptr<int>(m_lifeToken)] {
        if (alive.expired() || !isLoading())
            return;
        m_loadTimer = Timer::scheduledTimerWithTimeInterval(
            loadPollInterval, TimerRepeat::Repeating, [this](Timer&) { finishLoading(false); });
    });
}

void LogTableViewController::finishLoading(bool now) {
    if (!m_pendingLoad.valid())
        return;
    const bool read = m_pendingLoad.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (!read && !now)
        return;
    if (m_loadTimer)
        m_loadTimer->invalidate();
    m_loadTimer.reset();
    // Not read yet when it is needed now (the app goes before its first frame, or on a busy
    // machine): read here, and what the thread reads is dropped.
    std::optional<SavedLog> saved;
    if (read)
        saved = m_pendingLoad.get();
    m_pendingLoad = {};
    LogEntryList entries = saved && saved->path == getSaveFilePath()
                               ? entriesFrom(std::move(*saved))
                               : loadSavedLogEntries();
    // Entries logged meanwhile come after the saved ones; a clear meanwhile cleared those.
    const bool changed = !m_data.empty() || m_clearedWhileLoading;
    if (m_clearedWhileLoading)
        entries.clear();
    {
        const auto lock = lockData();
        entries.insert(entries.end(), m_data.begin(), m_data.end());
        if (entries.size() > maximumEntries)
            entries.erase(entries.begin(),
                          entries.end() - static_cast<std::ptrdiff_t>(maximumEntries));
        m_data = std::move(entries);
    }
    if (changed)
        setNeedsSave();
    if (viewIfLoaded())
        tableView()->reloadData();
}

LogEntryList LogTableViewController::loadSavedLogEntries() {
    return entriesFrom(readSavedLog(getSaveFilePath()));
}

LogEntryList LogTableViewController::entriesFrom(SavedLog saved) {
    const QString& path = saved.path;
    const BoundedFile::Result& file = saved.file;
    if (file.verdict == BoundedFile::Verdict::Read) {
        if (saved.entries) {
            LogEntryList entries = std::move(*saved.entries);
            migrateLogEntriesInData(entries);
            m_saveState->markSavedUpTo(m_saveState->changeCount());
            return entries;
        }
        SystemLog::write("%@", saved.decodeError);
        keptAside(path, DamagedFile::copyAside(path));
    } else if (file.verdict == BoundedFile::Verdict::TooLarge) {
        // Moved, not copied: a copy of a huge (perhaps sparse) file would fill the disk.
        SystemLog::write("%@", file.error);
        keptAside(path, DamagedFile::moveAside(path));
    } else if (file.verdict == BoundedFile::Verdict::Unreadable) {
        // Perhaps only for now (its permissions, the disk): left as it is, never saved over.
        SystemLog::write("Could not read %@: %@; it is not saved over", path, file.error);
        m_saveState->keepFileAsItIs();
        SaveOutcome::reportUnreadable(SaveOutcome::Kind::Log);
    }
    SystemLog::write("Error loading log entries from disk");
    return {};
}

LogEntryList LogTableViewController::decodeLogEntries(const QByteArray& bytes) {
    LogEntry::registerClass();
    KeyedUnarchiver coder(bytes);
    if (!coder.containsValueForKey(kObjectsKey) && !coder.containsValueForKey(kFirstOlderObjectKey))
        throw KeyedArchiveError("the top level holds no list");
    const KeyedUnarchiver::ObjectList objects = coder.decodeArrayOfObjects();
    coder.finishDecoding();
    LogEntryList entries;
    entries.reserve(objects.size());
    std::set<const LogEntry*> seen;
    for (const std::any& object : objects) {
        const auto* entry = std::any_cast<std::shared_ptr<LogEntry>>(&object);
        if (!entry || !*entry)
            throw KeyedArchiveError("an element of the list is not a log entry");
        // A record referenced twice becomes two entries, so a later edit changes one row.
        entries.push_back(seen.insert(entry->get()).second ? *entry : copyOf(**entry));
    }
    return entries;
}

void LogTableViewController::migrateLogEntriesInData(LogEntryList& data) const {
    if (data.size() < 3 || !isOlderCalculation(*data[0], *data[1], *data[2]) ||
        !data[0]->expression() || !data[1]->result())
        return;
    for (std::size_t i = 0; i + 2 < data.size(); ++i) {
        LogEntry& a = *data[i];
        if (!isOlderCalculation(a, *data[i + 1], *data[i + 2]))
            continue;
        a.setResult(data[i + 1]->result());
        data.erase(data.begin() + std::ptrdiff_t(i) + 1, data.begin() + std::ptrdiff_t(i) + 3);
    }
}

QByteArray LogTableViewController::encodeLogEntries(const LogEntryList& entries) {
    const KeyedArray list({entries.begin(), entries.end()});
    KeyedArchiver coder;
    list.encodeWithCoder(coder);
    return coder.encodedData();
}

QByteArray LogTableViewController::encodeNewestEntriesThatFit(const LogEntryList& entries) {
    QByteArray bytes = encodeLogEntries(entries);
    auto first = entries.begin();
    while (bytes.size() > maxSaveFileBytes) {
        // Every character of an entry's texts takes at least a byte of the file, so leaving
        // out entries of as many characters as the file is too large may be enough; texts
        // shared with other entries are stored once, so the file is encoded again to tell.
        qint64 excess = bytes.size() - maxSaveFileBytes;
        while (excess > 0 && first != entries.end()) {
            excess -= (*first)->expression().value_or(QString()).size() +
                      (*first)->result().value_or(QString()).size() + 1;
            ++first;
        }
        bytes = encodeLogEntries(LogEntryList(first, entries.end()));
    }
    if (first != entries.begin())
        SystemLog::write("The log is larger than its file may be; its oldest %@ entries are "
                         "not saved",
                         QString::number(first - entries.begin()));
    return bytes;
}

void LogTableViewController::saveLogEntries() {
    if (!needsSave() || isLoading())
        return;
    std::uint64_t changeCount = 0;
    const LogEntryList entries = snapshot(changeCount);
    writeSnapshot(*m_saveState, entries, changeCount, getSaveFilePath());
}

void LogTableViewController::saveLogEntriesInNewThread() {
    if (!needsSave() || isLoading())
        return;
    std::uint64_t changeCount = 0;
    LogEntryList entries = snapshot(changeCount);
    // The thread holds all it needs, so it may outlive the log.
    DetachedThread::detachNewThread(
        [state = m_saveState, entries = std::move(entries), changeCount, path = getSaveFilePath()] {
            writeSnapshot(*state, entries, changeCount, path);
        });
}

void LogTableViewController::writeSnapshot(LogSaveState& state, const LogEntryList& entries,
                                           std::uint64_t changeCount, const QString& path) {
    try {
        (void)state.writeInOrder(changeCount, path, encodeNewestEntriesThatFit(entries));
    } catch (const std::exception& error) {
        SystemLog::write("%@", error.what());
    }
}

LogEntryList LogTableViewController::snapshot(std::uint64_t& changeCount) {
    const std::lock_guard lock(m_dataMutex);
    changeCount = m_saveState->changeCount();
    LogEntryList copies;
    copies.reserve(m_data.size());
    for (const auto& entry : m_data)
        copies.push_back(copyOf(*entry));
    return copies;
}
