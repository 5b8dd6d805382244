#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class OrderedSaves;

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

// A persistent key-value store per suite name, kept as a binary property list in
// Library/Preferences/<suite>.plist, with a volatile layer of registered defaults
// that answers for keys holding nothing and is never written.
//
// Values are property-list values: bool, integers, float, double, QString,
// QByteArray, QVariantMap and QVariantList. Safe to use from any thread.
//
// Every change schedules one write of the file on the next turn of the main run
// loop, so a burst of changes costs one write. That write runs on a thread of its own
// (an atomic write waits for the disk), in the order of the changes it holds;
// synchronize() writes at once, and synchronizeAll() first waits for those writes.
class UserDefaults {
public:
    static constexpr const char* kStandardSuiteName = "com.ostrell.Calculator";
    // A file larger than this is far beyond anything the app writes and is taken
    // as damaged: reading and rewriting it would stall every change.
    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

    // The app's own store.
    static UserDefaults& standardUserDefaults();
    // The store of a named suite (an app group); one shared object per name.
    static UserDefaults& suiteNamed(const QString& suiteName);
    // Writes every loaded store and forgets them, so the next request reads the
    // files again. References obtained earlier must not be used afterwards.
    static void resetStandardUserDefaults();
    // Writes every loaded store whose values changed (before the program ends).
    static void synchronizeAll();

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    [[nodiscard]] const QString& suiteName() const;
    [[nodiscard]] QString filePath() const;

    // The stored value, else the registered one, else an invalid QVariant.
    [[nodiscard]] QVariant objectForKey(const QString& key) const;
    [[nodiscard]] std::optional<QString> stringForKey(const QString& key) const;
    [[nodiscard]] std::optional<QByteArray> dataForKey(const QString& key) const;
    [[nodiscard]] std::optional<QVariantMap> dictionaryForKey(const QString& key) const;
    [[nodiscard]] std::optional<QVariantList> arrayForKey(const QString& key) const;
    [[nodiscard]] std::int64_t integerForKey(const QString& key) const;
    [[nodiscard]] bool boolForKey(const QString& key) const;
    [[nodiscard]] float floatForKey(const QString& key) const;
    [[nodiscard]] double doubleForKey(const QString& key) const;

    // An invalid QVariant removes the key. A value with no property-list form is
    // refused with a system-log line and false.
    bool setObjectForKey(const QVariant& value, const QString& key);
    bool setValueForKey(const QVariant& value, const QString& key);
    void setIntegerForKey(std::int64_t value, const QString& key);
    void setBoolForKey(bool value, const QString& key);
    void setFloatForKey(float value, const QString& key);
    void setDoubleForKey(double value, const QString& key);
    void removeObjectForKey(const QString& key);

    // Replaces entries of the registered layer; nothing of it reaches the file.
    void registerDefaults(const QVariantMap& defaults);
    // The registered layer overlaid with the stored values.
    [[nodiscard]] QVariantMap dictionaryRepresentation() const;

    // Writes the stored values to the file atomically when they changed. False when the
    // write failed, or when the file could not be read at load and is kept as it is.
    bool synchronize();

private:
    explicit UserDefaults(QString suiteName);
    void load();
    void moveAside(const QString& reason);
    void store(const QString& key, const QVariant& value);
    void changed();
    void saveInBackground();
    void finishSaves();
    [[nodiscard]] bool isSaved() const;
    static bool saveInOrder(OrderedSaves& saves, const QVariantMap& values, const QString& path,
                            std::uint64_t changeCount);
    static void saveIfLoaded(const QString& suiteName);

    QString m_suiteName;
    mutable std::mutex m_mutex;
    QVariantMap m_values;
    QVariantMap m_registered;
    std::uint64_t m_changeCount = 0;
    std::shared_ptr<OrderedSaves> m_saves;
    bool m_writeScheduled = false;
    // The file exists but could not be read: it is never written over.
    bool m_fileKept = false;
};
