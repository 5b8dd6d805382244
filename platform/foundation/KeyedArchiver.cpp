#include "KeyedArchiver.h"

#include "KeyedArchiveError.h"
#include "KeyedCodable.h"
#include "PlistUid.h"
#include "PropertyList.h"

#include <algorithm>

namespace {

QVariant uid(qint64 index) {
    return QVariant::fromValue(PlistUid{std::uint64_t(index)});
}

} // namespace

KeyedArchiver::KeyedArchiver() : m_objects{QStringLiteral("$null")}, m_containers(1) {}

QString KeyedArchiver::escapedKey(const QString& key) {
    return key.startsWith(u'$') ? u'$' + key : key;
}

void KeyedArchiver::encodeObjectForKey(const KeyedCodable* object, const QString& key) {
    setValue(key, referenceTo(object));
}

void KeyedArchiver::encodeStringForKey(const std::optional<QString>& text, const QString& key) {
    setValue(key, text ? appendObject(*text) : uid(0));
}

void KeyedArchiver::encodeArrayOfObjectsForKey(const std::vector<const KeyedCodable*>& objects,
                                               const QString& key) {
    QVariantList references;
    references.reserve(qsizetype(objects.size()));
    for (const KeyedCodable* object : objects) {
        references.append(referenceTo(object));
    }
    setValue(key, references);
}

void KeyedArchiver::encodeFloatForKey(float value, const QString& key) {
    setValue(key, QVariant(value)); // written as a 4-byte real
}

void KeyedArchiver::encodeDoubleForKey(double value, const QString& key) {
    setValue(key, QVariant(value));
}

void KeyedArchiver::encodeInt32ForKey(std::int32_t value, const QString& key) {
    setValue(key, QVariant(qint64(value)));
}

void KeyedArchiver::encodeInt64ForKey(std::int64_t value, const QString& key) {
    setValue(key, QVariant(qint64(value)));
}

void KeyedArchiver::encodeBoolForKey(bool value, const QString& key) {
    setValue(key, QVariant(value));
}

QByteArray KeyedArchiver::encodedData() const {
    if (m_containers.size() != 1) {
        throw KeyedArchiveError("encoding finished while an object was still being encoded");
    }
    const QVariantMap root{
        {QStringLiteral("$archiver"), QStringLiteral("NSKeyedArchiver")},
        {QStringLiteral("$version"), qint64(100000)},
        {QStringLiteral("$objects"), m_objects},
        {QStringLiteral("$top"), m_containers.front()},
    };
    const auto bytes = PropertyList::toBinary(root);
    if (!bytes) {
        throw KeyedArchiveError("the archive could not be written as a property list");
    }
    return *bytes;
}

QVariant KeyedArchiver::referenceTo(const KeyedCodable* object) {
    if (!object) {
        return uid(0);
    }
    // An object that refers back to one still being encoded shares its entry, so
    // cycles are written as cycles instead of recursing without end.
    const auto open = std::find_if(m_inProgress.begin(), m_inProgress.end(),
                                   [object](const auto& entry) { return entry.first == object; });
    if (open != m_inProgress.end()) {
        return uid(open->second);
    }
    const qint64 index = m_objects.size();
    m_objects.append(QVariant());
    m_inProgress.emplace_back(object, index);
    m_containers.emplace_back();
    object->encodeWithCoder(*this);
    QVariantMap contents = std::move(m_containers.back());
    m_containers.pop_back();
    m_inProgress.pop_back();
    contents.insert(QStringLiteral("$class"), classReference(object->classChain()));
    m_objects[index] = contents;
    return uid(index);
}

QVariant KeyedArchiver::classReference(const QStringList& chain) {
    const QString name = chain.value(0);
    const auto known = m_classIndex.find(name);
    if (known != m_classIndex.end()) {
        return uid(known->second);
    }
    const QVariant reference = appendObject(QVariantMap{
        {QStringLiteral("$classname"), name},
        {QStringLiteral("$classes"), QVariant(chain)},
    });
    m_classIndex.emplace(name, m_objects.size() - 1);
    return reference;
}

QVariant KeyedArchiver::appendObject(const QVariant& value) {
    m_objects.append(value);
    return uid(m_objects.size() - 1);
}

void KeyedArchiver::setValue(const QString& key, const QVariant& value) {
    m_containers.back().insert(escapedKey(key), value);
}
