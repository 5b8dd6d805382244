#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class KeyedCodable;

// Writes the platform's keyed archive: a binary property list with "$archiver",
// "$version", "$objects" and "$top". Values encoded outside any object land in
// "$top", so an object's own encodeWithCoder can be coded straight into the top
// level (as an array's element list is in the log and notes files).
class KeyedArchiver {
public:
    KeyedArchiver();

    // A null object is archived as nil.
    void encodeObjectForKey(const KeyedCodable* object, const QString& key);
    // An absent text is archived as nil.
    void encodeStringForKey(const std::optional<QString>& text, const QString& key);
    // The key holds the list of references to the objects, in order.
    void encodeArrayOfObjectsForKey(const std::vector<const KeyedCodable*>& objects,
                                    const QString& key);
    // Scalars are stored inline in the current object.
    void encodeFloatForKey(float value, const QString& key);
    void encodeDoubleForKey(double value, const QString& key);
    void encodeInt32ForKey(std::int32_t value, const QString& key);
    void encodeInt64ForKey(std::int64_t value, const QString& key);
    void encodeBoolForKey(bool value, const QString& key);

    // Finishes encoding and gives the archive's bytes. Throws KeyedArchiveError
    // if called while an object is still being encoded.
    [[nodiscard]] QByteArray encodedData() const;

    // Keys that begin with "$" get one more "$" so they cannot clash with the archive's own.
    [[nodiscard]] static QString escapedKey(const QString& key);

private:
    [[nodiscard]] QVariant referenceTo(const KeyedCodable* object);
    [[nodiscard]] QVariant classReference(const QStringList& chain);
    [[nodiscard]] QVariant appendObject(const QVariant& value);
    void setValue(const QString& key, const QVariant& value);

    QVariantList m_objects;
    std::vector<QVariantMap> m_containers; // [0] is "$top"; the rest are objects being encoded
    std::vector<std::pair<const KeyedCodable*, qint64>> m_inProgress;
    std::map<QString, qint64> m_classIndex;
};
