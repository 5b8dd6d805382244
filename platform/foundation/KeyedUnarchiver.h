#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

// Reads the platform's keyed archive. Decoding starts at "$top"; inside a
// class's decoder the keys are those of the object being decoded.
//
// Decoded objects come back as std::any: nil is an empty any, strings QString,
// number objects qint64, double or bool, data QByteArray, arrays ObjectList,
// points QPointF, and other classes whatever their registered decoder returns.
// Each archived object is decoded once and shared by every reference to it.
//
// Every reference, index and type is checked: anything malformed (including a
// reference cycle or an unknown class) throws KeyedArchiveError.
class KeyedUnarchiver {
public:
    using ObjectList = std::vector<std::any>;

    // Throws KeyedArchiveError when the bytes are not a keyed archive.
    explicit KeyedUnarchiver(const QByteArray& data);

    [[nodiscard]] bool containsValueForKey(const QString& key) const;
    [[nodiscard]] std::any decodeObjectForKey(const QString& key);
    // None for nil or a missing key.
    [[nodiscard]] std::optional<QString> decodeStringForKey(const QString& key);
    // Missing keys read as 0 (or NO).
    [[nodiscard]] float decodeFloatForKey(const QString& key) const;
    [[nodiscard]] double decodeDoubleForKey(const QString& key) const;
    [[nodiscard]] std::int32_t decodeInt32ForKey(const QString& key) const;
    [[nodiscard]] std::int64_t decodeInt64ForKey(const QString& key) const;
    [[nodiscard]] bool decodeBoolForKey(const QString& key) const;
    // The current object's array elements: "NS.objects", or the older
    // "NS.object.0", "NS.object.1", ... keys. Empty when it has neither.
    [[nodiscard]] ObjectList decodeArrayOfObjects();
    // Throws KeyedArchiveError if an object is still being decoded.
    void finishDecoding() const;

private:
    [[nodiscard]] const QVariantMap& current() const;
    [[nodiscard]] QVariant valueForKey(const QString& key) const;
    [[nodiscard]] double numberForKey(const QString& key) const;
    [[nodiscard]] std::any decodeReference(const QVariant& reference, const QString& key);
    [[nodiscard]] std::any decodeEntry(std::uint64_t index);
    [[nodiscard]] std::any decodeClassInstance(std::uint64_t index, const QVariantMap& contents);
    [[nodiscard]] QStringList classChainAt(const QVariant& reference) const;

    QVariantList m_objects;
    QVariantMap m_top;
    std::vector<const QVariantMap*> m_containers;
    std::vector<std::optional<std::any>> m_decoded;
    std::vector<bool> m_inProgress;
};
