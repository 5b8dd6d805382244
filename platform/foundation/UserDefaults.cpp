/*
 * Keeps one store per suite name in a process-wide map with its own mutex, and each store loads
 * its property-list file once, at construction. Reads look up stored values, then registered ones,
 * under the store's mutex. Each change bumps a change count and, once per burst, posts
 * saveIfLoaded by name to the main run loop. saveInBackground then hands a snapshot and that count
 * to a detached thread, where OrderedSaves decides whether the write goes ahead. isSaved compares
 * the count with what OrderedSaves reports written, and synchronize and finishSaves write on the
 * calling thread.
 */
#include "UserDefaults.h"

#include "AtomicFile.h"
#include "BoundedFile.h"
#include "DamagedFile.h"
#include "DetachedThread.h"
#include "OrderedSaves.h"
#include "Paths.h"
#include "PropertyList.h"
#include "PropertyValue.h"
#include "RunLoop.h"
#include "SaveOutcome.h"
#include "SystemLog.h"


#include <cmath>
#include <limits>

#include <map>
#include <memory>

namespace {

std::mutex g_storesMutex;

// Stores stay in this map until resetStandardUserDefaults clears it, which keeps returned
// references valid until then.
std::map<QString, std::unique_ptr<UserDefaults>>& stores() {
    static std::map<QString, std::unique_ptr<UserDefaults>> loaded;
    return loaded;
}

} // namespace

UserDefaults& UserDefaults::standardUserDefaults() {
    return suiteNamed(QString::fromLatin1(kStandardSuiteName));
}

UserDefaults& UserDefaults::suiteNamed(const QString& suiteName) {
    std::lock_guard lock(g_storesMutex);
    // operator[] adds an empty slot for a new name. The store is made, and its file read, while
    // the map's lock is held, so two threads never load the same suite twice.
    auto& slot = stores()[suiteName];
    if (!slot) {
        // Uses new rather than make_unique because the constructor is private.
        slot.reset(new UserDefaults(suiteName));
    }
    return *slot;
}

void UserDefaults::resetStandardUserDefaults() {
    std::lock_guard lock(g_storesMutex);
    for (auto& [name, store] : stores()) {
        // Each store's pending writes finish before the map forgets it, so a store made later
        // reads what they wrote.
        store->finishSaves();
    }
    stores().clear();
}

void UserDefaults::synchronizeAll() {
    std::lock_guard lock(g_storesMutex);
    for (auto& [name, store] : stores()) {
        store->finishSaves();
    }
}

void UserDefaults::saveIfLoaded(const QString& suiteName) {
    // By name, not by pointer: the store may have been forgotten since the write was queued.
    std::lock_guard lock(g_storesMutex);
    const auto loaded = stores().find(suiteName);
    if (loaded != stores().end()) {
        loaded->second->saveInBackground();
    }
}

void UserDefaults::finishSaves() {
    // No write of this store may still be under way when the process ends, or land
    // after a store read again from the file has written.
    m_saves->waitUntilEnded();
    (void)synchronize();
}

UserDefaults::UserDefaults(QString suiteName)
    : m_suiteName(std::move(suiteName)), m_saves(std::make_shared<OrderedSaves>()) {
    // load() runs before the store is published in the map, so it touches m_values without the
    // lock.
    load();
}

const QString& UserDefaults::suiteName() const {
    return m_suiteName;
}

QString UserDefaults::filePath() const {
    return Paths::preferencesDirectory() + u'/' + m_suiteName + QStringLiteral(".plist");
}

void UserDefaults::load() {
    const BoundedFile::Result file = BoundedFile::read(filePath(), kMaxFileSize);
    // A missing file starts the store empty.
    switch (file.verdict) {
    case BoundedFile::Verdict::Missing:
        return;
    case BoundedFile::Verdict::TooLarge:
        moveAside(QStringLiteral("larger than %1 bytes").arg(kMaxFileSize));
        return;
    case BoundedFile::Verdict::Unreadable:
        // Perhaps only for now (its permissions, the disk): left as it is, never saved over.
        SystemLog::write("Could not read preferences file %@ (%@); it is not saved over",
                         filePath(), file.error);
        m_fileKept = true;
        SaveOutcome::reportUnreadable(SaveOutcome::Kind::Preferences);
        return;
    case BoundedFile::Verdict::Read:
        break;
    }
    QString error;
    const auto root = PropertyList::fromBinary(file.bytes, &error);
    // Undecodable bytes and a top level that is not a dictionary both count as damage and are
    // moved aside.
    if (!root) {
        moveAside(error);
        return;
    }
    if (root->metaType().id() != QMetaType::QVariantMap) {
        moveAside(QStringLiteral("the top level is not a dictionary"));
        return;
    }
    m_values = root->toMap();
}

void UserDefaults::moveAside(const QString& reason) {
    // Keep the damaged file for inspection; the next write must not replace it.
    const QString path = filePath();
    // An empty optional means the file could not be moved; the log line says so and nothing is
    // reported.
    const std::optional<QString> aside = DamagedFile::moveAside(path);
    SystemLog::write("Could not read preferences file %@ (%@); %@, starting empty", path, reason,
                     aside ? QStringLiteral("moved it to ") + *aside
                           : QStringLiteral("could not move it aside"));
    if (aside)
        SaveOutcome::reportSetAside(SaveOutcome::Kind::Preferences, path, *aside);
}

QVariant UserDefaults::objectForKey(const QString& key) const {
    std::lock_guard lock(m_mutex);
    const auto stored = m_values.constFind(key);
    if (stored != m_values.cend()) {
        return *stored;
    }
    return m_registered.value(key);
}

std::optional<QString> UserDefaults::stringForKey(const QString& key) const {
    return PropertyValue::toString(objectForKey(key));
}

std::optional<QByteArray> UserDefaults::dataForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    // These are exact type checks with no conversion tried, so a string value yields nullopt here.
    if (value.metaType().id() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    return value.toByteArray();
}

std::optional<QVariantMap> UserDefaults::dictionaryForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    if (value.metaType().id() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    return value.toMap();
}

std::optional<QVariantList> UserDefaults::arrayForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    if (value.metaType().id() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    return value.toList();
}

std::int64_t UserDefaults::integerForKey(const QString& key) const {
    return PropertyValue::toInteger(objectForKey(key));
}

bool UserDefaults::boolForKey(const QString& key) const {
    return PropertyValue::toBool(objectForKey(key));
}

float UserDefaults::floatForKey(const QString& key) const {
    const double value = PropertyValue::toDouble(objectForKey(key));
    // Casting a finite double outside float's range is undefined; such a value reads as
    // the infinity of its sign.
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

double UserDefaults::doubleForKey(const QString& key) const {
    return PropertyValue::toDouble(objectForKey(key));
}

bool UserDefaults::setObjectForKey(const QVariant& value, const QString& key) {
    if (!value.isValid()) {
        removeObjectForKey(key);
        return true;
    }
    if (!PropertyList::isPropertyListValue(value)) {
        SystemLog::write(
            "Refused to store a value of type %@ under key %@ in %@: not a property-list value",
            QString::fromLatin1(value.typeName()), key, m_suiteName);
        return false;
    }
    store(key, value);
    return true;
}

bool UserDefaults::setValueForKey(const QVariant& value, const QString& key) {
    return setObjectForKey(value, key);
}

void UserDefaults::setIntegerForKey(std::int64_t value, const QString& key) {
    store(key, QVariant(qint64(value)));
}

void UserDefaults::setBoolForKey(bool value, const QString& key) {
    store(key, QVariant(value));
}

void UserDefaults::setFloatForKey(float value, const QString& key) {
    store(key, QVariant(value));
}

void UserDefaults::setDoubleForKey(double value, const QString& key) {
    store(key, QVariant(value));
}

void UserDefaults::removeObjectForKey(const QString& key) {
    std::lock_guard lock(m_mutex);
    // Removing an absent key counts no change and schedules no write.
    if (m_values.remove(key) > 0) {
        changed();
    }
}

void UserDefaults::store(const QString& key, const QVariant& value) {
    std::lock_guard lock(m_mutex);
    // Every store counts as a change, even when the new value equals the old one.
    m_values.insert(key, value);
    changed();
}

void UserDefaults::changed() {
    // Callers hold m_mutex, which guards the count and the scheduled flag.
    ++m_changeCount;
    // Only the first change of a burst posts; the rest ride on the save already scheduled.
    if (!m_writeScheduled) {
        m_writeScheduled = true;
        RunLoop::main().post([name = m_suiteName] { saveIfLoaded(name); });
    }
}

void UserDefaults::saveInBackground() {
    // The main thread only takes the values (shared, not copied); encoding them and the
    // atomic write, which waits for the disk, run on the save's own thread.
    std::lock_guard lock(m_mutex);
    // The flag is cleared first, so a change after this point schedules another save even when
    // this one returns early.
    m_writeScheduled = false;
    // There is nothing to write when every change is already written, or when the file is kept
    // because it could not be read.
    if (isSaved() || m_fileKept) {
        return;
    }
    // The save counts as handed over before its thread starts, so waitUntilEnded in finishSaves
    // also waits for it.
    m_saves->handedOver();
    DetachedThread::detachNewThread(
        [saves = m_saves, values = m_values, path = filePath(), changeCount = m_changeCount] {
            (void)saveInOrder(*saves, values, path, changeCount);
            saves->ended();
        });
}

bool UserDefaults::isSaved() const {
    // The store is saved once the count OrderedSaves reports written reaches the latest change;
    // with 5 changes and 4 written, it is not saved.
    return m_changeCount <= m_saves->writtenCount();
}

void UserDefaults::registerDefaults(const QVariantMap& defaults) {
    std::lock_guard lock(m_mutex);
    // insert replaces registered entries that have the same key and keeps the others.
    m_registered.insert(defaults);
}

QVariantMap UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(m_mutex);
    // The stored values are inserted last so they override registered ones.
    QVariantMap merged = m_registered;
    merged.insert(m_values);
    return merged;
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(m_mutex);
    if (isSaved()) {
        return true;
    }
    // A kept file makes synchronize report failure instead of writing over it.
    if (m_fileKept) {
        return false;
    }
    // Writes on the calling thread while m_mutex is held, so other uses of this store wait for the
    // disk.
    return saveInOrder(*m_saves, m_values, filePath(), m_changeCount);
}

bool UserDefaults::saveInOrder(OrderedSaves& saves, const QVariantMap& values,
                               const QString& path, std::uint64_t changeCount) {
    // A write overtaken by a newer one writes nothing: older values never replace newer.
    return saves.write(changeCount, [&] {
        const auto bytes = PropertyList::toBinary(QVariant(values));
        QString error;
        // Values another program stored may leave no room: a larger file would be set aside
        // at the next start, so the one on disk is kept instead.
        if (bytes && bytes->size() > kMaxFileSize)
            error = QStringLiteral("%1 bytes are more than its start reads").arg(bytes->size());
        // A failed encoding, an oversized result and a failed atomic write all end in the same log
        // line and failure report.
        if (!bytes || !error.isEmpty() || !AtomicFile::write(path, *bytes, &error)) {
            SystemLog::write("Could not write preferences file %@: %@", path, error);
            SaveOutcome::report(SaveOutcome::Kind::Preferences, false, path);
            return false;
        }
        SaveOutcome::report(SaveOutcome::Kind::Preferences, true);
        return true;
    });
}
