#include "KeyedArchiver.h"

#include "KeyedArchiveError.h"
#include "KeyedCodable.h"
#include "PlistUid.h"
#include "PropertyList.h"

#include <algorithm>

KeyedArchiver::KeyedArchiver() : m_writer(PropertyList::kMaxDepth), m_containers(1) {
    m_objects.push_back(addValue(QStringLiteral("$null")));
}

QString KeyedArchiver::escapedKey(const QString& key) {
    return key.startsWith(u'$') ? u'$' + key : key;
}

void KeyedArchiver::encodeObjectForKey(const KeyedCodable* object, const QString& key) {
    setValue(key, uid(referenceTo(object)));
}

void KeyedArchiver::encodeStringForKey(const std::optional<QString>& text, const QString& key) {
    setValue(key, uid(text ? appendObject(*text) : 0));
}

void KeyedArchiver::encodeArrayOfObjectsForKey(const std::vector<const KeyedCodable*>& objects,
                                               const QString& key) {
    std::vector<std::uint64_t> references;
    references.reserve(objects.size());
    for (const KeyedCodable* object : objects)
        references.push_back(uid(referenceTo(object)));
    setValue(key, m_writer.addArray(references));
}

void KeyedArchiver::encodeFloatForKey(float value, const QString& key) {
    setValue(key, addValue(QVariant(value))); // written as a 4-byte real
}

void KeyedArchiver::encodeDoubleForKey(double value, const QString& key) {
    setValue(key, addValue(QVariant(value)));
}

void KeyedArchiver::encodeInt32ForKey(std::int32_t value, const QString& key) {
    setValue(key, addValue(QVariant(qint64(value))));
}

void KeyedArchiver::encodeInt64ForKey(std::int64_t value, const QString& key) {
    setValue(key, addValue(QVariant(qint64(value))));
}

void KeyedArchiver::encodeBoolForKey(bool value, const QString& key) {
    setValue(key, addValue(QVariant(value)));
}

QByteArray KeyedArchiver::encodedData() {
    if (m_containers.size() != 1) {
        throw KeyedArchiveError("encoding finished while an object was still being encoded");
    }
    if (m_encoded)
        return *m_encoded;
    const std::uint64_t top = dictionaryOf(m_containers.front());
    const std::uint64_t root = dictionaryOf({
        {QStringLiteral("$archiver"), addValue(QStringLiteral("NSKeyedArchiver"))},
        {QStringLiteral("$version"), addValue(qint64(100000))},
        {QStringLiteral("$objects"), m_writer.addArray(m_objects)},
        {QStringLiteral("$top"), top},
    });
    m_encoded = m_writer.finish(root);
    return *m_encoded;
}

std::uint64_t KeyedArchiver::referenceTo(const KeyedCodable* object) {
    if (!object) {
        return 0;
    }
    // An object that refers back to one still being encoded shares its entry, so
    // cycles are written as cycles instead of recursing without end.
    const auto open = std::find_if(m_inProgress.begin(), m_inProgress.end(),
                                   [object](const auto& entry) { return entry.first == object; });
    if (open != m_inProgress.end()) {
        return open->second;
    }
    const std::uint64_t index = m_objects.size();
    m_objects.push_back(0);
    m_inProgress.emplace_back(object, index);
    m_containers.emplace_back();
    object->encodeWithCoder(*this);
    Fields fields = std::move(m_containers.back());
    m_containers.pop_back();
    m_inProgress.pop_back();
    fields.emplace_back(QStringLiteral("$class"), uid(classReference(object->classChain())));
    m_objects[index] = dictionaryOf(std::move(fields));
    return index;
}

std::uint64_t KeyedArchiver::classReference(const QStringList& chain) {
    const QString name = chain.value(0);
    const auto known = m_classIndex.find(name);
    if (known != m_classIndex.end()) {
        return known->second;
    }
    const std::uint64_t index = appendObject(QVariantMap{
        {QStringLiteral("$classname"), name},
        {QStringLiteral("$classes"), QVariant(chain)},
    });
    m_classIndex.emplace(name, index);
    return index;
}

std::uint64_t KeyedArchiver::appendObject(const QVariant& value) {
    m_objects.push_back(addValue(value));
    return m_objects.size() - 1;
}

std::uint64_t KeyedArchiver::uid(std::uint64_t index) {
    return addValue(QVariant::fromValue(PlistUid{index}));
}

std::uint64_t KeyedArchiver::addValue(const QVariant& value) {
    const std::optional<std::uint64_t> object = m_writer.add(value);
    if (!object) {
        throw KeyedArchiveError("the archive could not be written as a property list");
    }
    return *object;
}

std::uint64_t KeyedArchiver::dictionaryOf(Fields fields) {
    std::stable_sort(fields.begin(), fields.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint64_t> keysAndValues;
    keysAndValues.reserve(fields.size() * 2);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i + 1 < fields.size() && fields[i + 1].first == fields[i].first)
            continue; // a later value for the same key replaces this one
        keysAndValues.push_back(m_writer.addKey(fields[i].first));
        keysAndValues.push_back(fields[i].second);
    }
    return m_writer.addDictionary(keysAndValues);
}

void KeyedArchiver::setValue(const QString& key, std::uint64_t value) {
    m_containers.back().emplace_back(escapedKey(key), value);
}
