#pragma once

#include "BinaryPlistWriter.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class KeyedCodable;

// Writes the platform's keyed archive: a binary property list with "$archiver",
// "$version", "$objects" and "$top". Values encoded outside any object land in
// "$top", so an object's own encodeWithCoder can be coded straight into the top
// level (as an array's element list is in the log and notes files). Each value goes
// into the property-list writer as it is encoded, so no tree of the archive is built.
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
    // The same archive as a list of KeyedPoint objects under the key, written straight
    // from the points: no object, key or class lookup per point.
    void encodeArrayOfPointsForKey(const std::vector<QPointF>& points, const QString& key);
    // Scalars are stored inline in the current object.
    void encodeFloatForKey(float value, const QString& key);
    void encodeDoubleForKey(double value, const QString& key);
    void encodeInt32ForKey(std::int32_t value, const QString& key);
    void encodeInt64ForKey(std::int64_t value, const QString& key);
    void encodeBoolForKey(bool value, const QString& key);

    // Finishes encoding and gives the archive's bytes (the same bytes if called again).
    // Throws KeyedArchiveError if called while an object is still being encoded.
    [[nodiscard]] QByteArray encodedData();

    // Keys that begin with "$" get one more "$" so they cannot clash with the archive's own.
    [[nodiscard]] static QString escapedKey(const QString& key);

private:
    // An object's keys (escaped) with the writer's objects of their values.
    using Fields = std::vector<std::pair<QString, std::uint64_t>>;

    [[nodiscard]] std::uint64_t referenceTo(const KeyedCodable* object);
    [[nodiscard]] std::uint64_t classReference(const QStringList& chain);
    [[nodiscard]] std::uint64_t appendObject(const QVariant& value);
    [[nodiscard]] std::uint64_t uid(std::uint64_t index);
    [[nodiscard]] std::uint64_t addValue(const QVariant& value);
    // The writer's keys and values of the fields in key order, the last value of a key kept.
    [[nodiscard]] std::vector<std::uint64_t> keysAndValuesOf(Fields fields);
    [[nodiscard]] std::uint64_t dictionaryOf(Fields fields);
    // A point's keys and values with `textSlot` where its text's reference goes.
    [[nodiscard]] std::vector<std::uint64_t> pointFields(std::size_t& textSlot);
    void setValue(const QString& key, std::uint64_t value);

    BinaryPlistWriter m_writer;
    std::vector<std::uint64_t> m_objects; // the writer's object of each "$objects" entry
    std::vector<Fields> m_containers; // [0] is "$top"; the rest are objects being encoded
    std::vector<std::pair<const KeyedCodable*, std::uint64_t>> m_inProgress;
    std::map<QString, std::uint64_t> m_classIndex;
    std::optional<QByteArray> m_encoded;
};
