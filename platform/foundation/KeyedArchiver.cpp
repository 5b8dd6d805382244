/*
 * Writes a keyed archive by handing each value to the binary property-list writer as soon as it is
 * encoded, keeping only the writer's object numbers. m_containers is a stack of field lists whose
 * bottom is "$top"; referenceTo pushes one per object, lets the object encode itself into it, then
 * seals it as a dictionary with its "$class". encodedData must come last: it needs the stack back
 * to "$top" alone, then writes "$objects" and the root.
 */
#include "KeyedArchiver.h"

#include "BufferPages.h"
#include "KeyedArchiveError.h"
#include "KeyedCodable.h"
#include "KeyedPoint.h"
#include "PlistUid.h"
#include "PropertyList.h"

#include <algorithm>
#include <limits>

// Entry 0 of "$objects" is the "$null" string, so UID 0 stands for nil wherever an object or text
// is absent.
KeyedArchiver::KeyedArchiver() : m_writer(PropertyList::kMaxDepth), m_containers(1) {
    m_objects.push_back(addValue(QStringLiteral("$null")));
}

// Only a leading "$" counts: "$class" becomes "$$class", while "a$b" stays as it is.
QString KeyedArchiver::escapedKey(const QString& key) {
    return key.startsWith(u'$') ? u'$' + key : key;
}

void KeyedArchiver::encodeObjectForKey(const KeyedCodable* object, const QString& key) {
    setValue(key, uid(referenceTo(object)));
}

void KeyedArchiver::encodeStringForKey(const std::optional<QString>& text, const QString& key) {
    setValue(key, uid(text ? appendObject(*text) : 0));
}

// Each element is encoded completely before the list is written. The list is no "$objects" entry
// but a value inline in the current object, with one UID per element and 0 for a null one.
void KeyedArchiver::encodeArrayOfObjectsForKey(const std::vector<const KeyedCodable*>& objects,
                                               const QString& key) {
    std::vector<std::uint64_t> references;
    references.reserve(objects.size());
    for (const KeyedCodable* object : objects)
        references.push_back(uid(referenceTo(object)));
    setValue(key, m_writer.addArray(references));
}

void KeyedArchiver::encodeArrayOfPointsForKey(const std::vector<QPointF>& points,
                                               const QString& key) {
    if (points.empty()) {
        encodeArrayOfObjectsForKey({}, key);
        return;
    }
    // Per point: its dictionary and text in "$objects"; in the writer those two and a
    // reference to each; among the references, the dictionary's six, its own in the list
    // and two in "$objects". Beyond those, room for the class, the keys and the archive's
    // own dictionaries, so that no list has to grow (and be copied) at the end.
    const std::size_t count = points.size();
    constexpr std::size_t fixed = 64;
    m_objects.reserve(m_objects.size() + 2 * count + fixed);
    BufferPages::prepareCapacity(m_objects);
    m_writer.reserve(4 * count + fixed, 9 * count + fixed, 48 * count, count + fixed);
    std::vector<std::uint64_t> references;
    references.reserve(count);
    BufferPages::prepareCapacity(references);
    // The first point goes the general way, so its class, keys and kind come first in
    // the archive as they would for a list of KeyedPoint objects; the rest share them.
    const KeyedPoint first(points.front());
    references.push_back(uid(referenceTo(&first)));
    std::size_t textSlot = 0;
    std::vector<std::uint64_t> fields = pointFields(textSlot);
    KeyedPoint::TextBuffer text;
    // Each point gets the layout referenceTo gives it: the dictionary's entry is reserved before
    // its text's. With m_objects.size() at 5, the dictionary lands at 5, its text at 6, and the
    // list holds UID 5.
    for (std::size_t i = 1; i < count; ++i) {
        const std::uint64_t index = m_objects.size();
        m_objects.push_back(0);
        m_objects.push_back(m_writer.addLatin1(KeyedPoint::pointText(points[i], text)));
        fields[textSlot] = m_writer.addUid(index + 1);
        m_objects[index] = m_writer.addDictionary(fields);
        references.push_back(m_writer.addUid(index));
    }
    setValue(key, m_writer.addArray(references));
}

std::vector<std::uint64_t> KeyedArchiver::pointFields(std::size_t& textSlot) {
    constexpr std::uint64_t noText = std::numeric_limits<std::uint64_t>::max();
    // Built through keysAndValuesOf, so the keys come out in the order the general path sorts
    // them. That order is key and value of "$class", then of "NS.pointval", then of "NS.special",
    // which puts textSlot at 3.
    std::vector<std::uint64_t> keysAndValues = keysAndValuesOf({
        {escapedKey(KeyedPoint::kindKey()), addValue(qint64(KeyedPoint::kPointKind))},
        {escapedKey(KeyedPoint::textKey()), noText},
        {QStringLiteral("$class"), uid(classReference(KeyedPoint(QPointF()).classChain()))},
    });
    textSlot = std::size_t(std::find(keysAndValues.begin(), keysAndValues.end(), noText) -
                           keysAndValues.begin());
    return keysAndValues;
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
    // Every "$objects" entry has its object by now, so the list can be written. dictionaryOf sorts
    // the root's keys to "$archiver", "$objects", "$top", "$version".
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

// Returns the "$objects" index of the object's entry, or 0 (the "$null" entry) for a null object.
// Only objects still being encoded are shared; an object reached again after its encoding finished
// is written once more as a new entry.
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
    // The index is taken before the fields are encoded. The object's children therefore get later
    // entries, and a reference back to it during its encoding finds this index in m_inProgress.
    m_objects.push_back(0);
    m_inProgress.emplace_back(object, index);
    m_containers.emplace_back();
    object->encodeWithCoder(*this);
    Fields fields = std::move(m_containers.back());
    m_containers.pop_back();
    m_inProgress.pop_back();
    // Added after the object's own fields. Those cannot collide with it, since setValue escapes a
    // "$class" they set to "$$class".
    fields.emplace_back(QStringLiteral("$class"), uid(classReference(object->classChain())));
    m_objects[index] = dictionaryOf(std::move(fields));
    return index;
}

// Descriptions are found by the first name in the chain only, so a later chain with the same first
// name reuses the first description written.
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
    return m_writer.addDictionary(keysAndValuesOf(std::move(fields)));
}

// The sort is stable, so fields with the same key keep the order they were set in, and the skip
// below keeps the last one. For example, {("b", 7), ("a", 3), ("b", 9)} sorts to a 3, b 7, b 9 and
// gives key a, 3, key b, 9, alternating key and value.
std::vector<std::uint64_t> KeyedArchiver::keysAndValuesOf(Fields fields) {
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
    return keysAndValues;
}

void KeyedArchiver::setValue(const QString& key, std::uint64_t value) {
    m_containers.back().emplace_back(escapedKey(key), value);
}
