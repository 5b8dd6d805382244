/*
 * Decodes a binary keyed archive: the constructor parses the bytes into a property-list tree,
 * checks its header and keeps the object table and the top dictionary. Each decode call looks up a
 * key in the dictionary on top of m_containers. An object reference is resolved by
 * decodeReference, which caches results in m_decoded and marks objects in m_inProgress to catch
 * cycles. Dictionaries in the table are class instances: their class chain picks a registered
 * decoder, and their contents become the current container while it runs, so its own decode calls
 * read that object's keys.
 */
#include "KeyedUnarchiver.h"

#include "KeyedArchiveError.h"
#include "KeyedArchiver.h"
#include "KeyedClassRegistry.h"
#include "PlistUid.h"
#include "PropertyList.h"
#include "PropertyValue.h"

#include <cmath>
#include <limits>

namespace {

// Objects nested deeper than this are taken as hostile input, not as real data.
constexpr std::size_t kMaxNesting = 1000;

// Every rejection in this file ends here and becomes a KeyedArchiveError, so a malformed archive
// never returns a value.
[[noreturn]] void fail(const QString& description) {
    throw KeyedArchiveError(description.toStdString());
}

// An exact meta-type match with no conversion: a QString holding digits is not a number here, and
// an Int is not a LongLong.
bool isOfType(const QVariant& value, QMetaType::Type type) {
    return value.metaType().id() == int(type);
}

// References arrive as PlistUid values wrapped in a QVariant by the property-list reader.
bool isUid(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<PlistUid>();
}

} // namespace

KeyedUnarchiver::KeyedUnarchiver(const QByteArray& data) {
    QString error;
    // A parse failure fills `error`, which becomes the thrown message.
    const auto root = PropertyList::fromBinary(data, &error);
    if (!root) {
        fail(error);
    }
    if (!isOfType(*root, QMetaType::QVariantMap)) {
        fail(QStringLiteral("the top level is not a dictionary"));
    }
    const QVariantMap archive = root->toMap();
    const QVariant archiver = archive.value(QStringLiteral("$archiver"));
    if (!isOfType(archiver, QMetaType::QString) ||
        archiver.toString() != QStringLiteral("NSKeyedArchiver")) {
        fail(QStringLiteral("unknown archiver"));
    }
    const QVariant version = archive.value(QStringLiteral("$version"));
    // Only version 100000 is accepted, and it must be stored as an integer.
    if (!PropertyValue::isInteger(version) || version.toLongLong() != 100000) {
        fail(QStringLiteral("unsupported version"));
    }
    const QVariant objects = archive.value(QStringLiteral("$objects"));
    const QVariant top = archive.value(QStringLiteral("$top"));
    if (!isOfType(objects, QMetaType::QVariantList)) {
        fail(QStringLiteral("$objects is not an array"));
    }
    if (!isOfType(top, QMetaType::QVariantMap)) {
        fail(QStringLiteral("$top is not a dictionary"));
    }
    m_objects = objects.toList();
    m_top = top.toMap();
    // $top is the bottom of the container stack and stays there; finishDecoding checks that the
    // stack is back to it alone.
    m_containers.push_back(&m_top);
    // One cache slot and one in-progress flag per object-table index, so a single bounds check in
    // decodeReference covers both.
    m_decoded.resize(std::size_t(m_objects.size()));
    m_inProgress.resize(std::size_t(m_objects.size()), false);
}

const QVariantMap& KeyedUnarchiver::current() const {
    return *m_containers.back();
}

QVariant KeyedUnarchiver::valueForKey(const QString& key) const {
    // The key is escaped the way KeyedArchiver writes keys before the lookup in the current
    // container.
    return current().value(KeyedArchiver::escapedKey(key));
}

bool KeyedUnarchiver::containsValueForKey(const QString& key) const {
    return current().contains(KeyedArchiver::escapedKey(key));
}

std::any KeyedUnarchiver::decodeObjectForKey(const QString& key) {
    const QVariant value = valueForKey(key);
    // A missing key decodes like nil, as an empty any.
    if (!value.isValid()) {
        return {};
    }
    return decodeReference(value, key);
}

std::optional<QString> KeyedUnarchiver::decodeStringForKey(const QString& key) {
    const std::any object = decodeObjectForKey(key);
    if (!object.has_value()) {
        return std::nullopt;
    }
    if (const auto* text = std::any_cast<QString>(&object)) {
        return *text;
    }
    // A present value that is not a string, such as a number object, throws rather than returning
    // none.
    fail(QStringLiteral("the value for key \"%1\" is not a string").arg(key));
}

double KeyedUnarchiver::numberForKey(const QString& key) const {
    const QVariant value = valueForKey(key);
    if (!value.isValid()) {
        // A missing key reads as zero; a present non-number throws.
        return 0.0;
    }
    if (!PropertyValue::isNumber(value)) {
        fail(QStringLiteral("the value for key \"%1\" is not a number").arg(key));
    }
    return value.toDouble();
}

float KeyedUnarchiver::decodeFloatForKey(const QString& key) const {
    // Narrowed from double, so precision beyond a float is lost.
    return static_cast<float>(numberForKey(key));
}

double KeyedUnarchiver::decodeDoubleForKey(const QString& key) const {
    return numberForKey(key);
}

std::int64_t KeyedUnarchiver::decodeInt64ForKey(const QString& key) const {
    const QVariant value = valueForKey(key);
    // Integers are returned exactly; only other numbers go through double, where 2.9 becomes 2 and
    // -2.9 becomes -2 by truncation.
    if (PropertyValue::isInteger(value)) {
        return value.toLongLong();
    }
    const double number = numberForKey(key);
    // Written as a negated less-than so NaN, which compares false, also throws; magnitudes of 2^63
    // and beyond are rejected.
    if (!(std::fabs(number) < 9223372036854775808.0)) {
        fail(QStringLiteral("the value for key \"%1\" does not fit in 64 bits").arg(key));
    }
    return static_cast<std::int64_t>(number);
}

std::int32_t KeyedUnarchiver::decodeInt32ForKey(const QString& key) const {
    const std::int64_t number = decodeInt64ForKey(key);
    // For example 3000000000 fits in 64 bits but not here, so it throws instead of wrapping.
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        fail(QStringLiteral("the value for key \"%1\" does not fit in 32 bits").arg(key));
    }
    return static_cast<std::int32_t>(number);
}

bool KeyedUnarchiver::decodeBoolForKey(const QString& key) const {
    // Any non-zero number is true, including 0.5; a missing key is false.
    return numberForKey(key) != 0.0;
}

KeyedUnarchiver::ObjectList KeyedUnarchiver::decodeArrayOfObjects() {
    ObjectList elements;
    const QVariant list = valueForKey(QStringLiteral("NS.objects"));
    // NS.objects wins when present, and each of its elements must be a reference.
    if (list.isValid()) {
        if (!isOfType(list, QMetaType::QVariantList)) {
            fail(QStringLiteral("NS.objects is not an array"));
        }
        for (const QVariant& reference : list.toList()) {
            elements.push_back(decodeReference(reference, QStringLiteral("NS.objects")));
        }
        return elements;
    }
    // The older form stops at the first missing index, so with NS.object.0 and NS.object.2 only
    // one element is returned.
    for (int i = 0;; ++i) {
        const QString key = QStringLiteral("NS.object.%1").arg(i);
        if (!containsValueForKey(key)) {
            return elements;
        }
        elements.push_back(decodeObjectForKey(key));
    }
}

void KeyedUnarchiver::finishDecoding() const {
    // A stack of one means every class decoder has returned; more means this was called from
    // inside one.
    if (m_containers.size() != 1) {
        fail(QStringLiteral("decoding finished while an object was still being decoded"));
    }
}

std::any KeyedUnarchiver::decodeReference(const QVariant& reference, const QString& key) {
    if (!isUid(reference)) {
        fail(QStringLiteral("the value for key \"%1\" is not an object reference").arg(key));
    }
    const std::uint64_t index = reference.value<PlistUid>().value;
    // Reference 0 is nil and yields an empty any without touching the table.
    if (index == 0) {
        return {};
    }
    if (index >= m_decoded.size()) {
        fail(QStringLiteral("reference %1 is out of range").arg(index));
    }
    // A finished object comes from the cache, even an empty any a decoder returned, since the
    // optional is engaged.
    if (m_decoded[index]) {
        return *m_decoded[index];
    }
    // Meeting an index again before its decode finished is a cycle, e.g. object 5 whose decoder
    // decodes a key that refers back to 5.
    if (m_inProgress[index]) {
        fail(QStringLiteral("object %1 refers to itself").arg(index));
    }
    // The flag is set before decoding and the result stored only after, so the cache never holds a
    // partly decoded object.
    m_inProgress[index] = true;
    std::any object = decodeEntry(index);
    m_inProgress[index] = false;
    m_decoded[index] = object;
    return object;
}

std::any KeyedUnarchiver::decodeEntry(std::uint64_t index) {
    const QVariant& entry = m_objects.at(qsizetype(index));
    // Scalars are returned by value and only dictionaries need a class decoder; arrays, dates or
    // references as table entries throw.
    switch (entry.metaType().id()) {
    case QMetaType::QString:
        return entry.toString();
    case QMetaType::QByteArray:
        return entry.toByteArray();
    case QMetaType::Bool:
        return entry.toBool();
    case QMetaType::Double:
        return entry.toDouble();
    case QMetaType::LongLong:
        return qint64(entry.toLongLong());
    case QMetaType::QVariantMap:
        return decodeClassInstance(index, entry.toMap());
    default:
        fail(QStringLiteral("object %1 has an unexpected type").arg(index));
    }
}

std::any KeyedUnarchiver::decodeClassInstance(std::uint64_t index, const QVariantMap& contents) {
    const QStringList chain = classChainAt(contents.value(QStringLiteral("$class")));
    const auto decoder = KeyedClassRegistry::decoderForClassChain(chain);
    if (!decoder) {
        fail(QStringLiteral("object %1 is of class %2, which cannot be decoded")
                 .arg(index)
                 .arg(chain.value(0)));
    }
    // The stack starts at one entry for $top, so it never grows past 1001 entries before this
    // throws.
    if (m_containers.size() > kMaxNesting) {
        fail(QStringLiteral("objects are nested too deeply"));
    }
    m_containers.push_back(&contents);
    // The guard pops the entry even when the decoder throws, so the stack stays balanced.
    struct Pop {
        std::vector<const QVariantMap*>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{m_containers};
    // The decoder reads this object's keys through the public decode calls while its contents are
    // current.
    return (*decoder)(*this);
}

QStringList KeyedUnarchiver::classChainAt(const QVariant& reference) const {
    if (!isUid(reference)) {
        fail(QStringLiteral("an object has no class reference"));
    }
    const std::uint64_t index = reference.value<PlistUid>().value;
    // Index 0 is nil and cannot name a class.
    if (index == 0 || index >= std::uint64_t(m_objects.size())) {
        fail(QStringLiteral("class reference %1 is out of range").arg(index));
    }
    const QVariant& entry = m_objects.at(qsizetype(index));
    if (!isOfType(entry, QMetaType::QVariantMap)) {
        fail(QStringLiteral("class reference %1 is not a class description").arg(index));
    }
    const QVariantMap description = entry.toMap();
    const QVariant name = description.value(QStringLiteral("$classname"));
    if (!isOfType(name, QMetaType::QString)) {
        fail(QStringLiteral("class description %1 has no class name").arg(index));
    }
    // The chain is $classname followed by $classes in order: {$classname: A, $classes: [A, B]}
    // gives [A, A, B].
    QStringList chain{name.toString()};
    const QVariant classes = description.value(QStringLiteral("$classes"));
    // Without $classes the chain is the name alone.
    if (classes.isValid()) {
        if (!isOfType(classes, QMetaType::QVariantList)) {
            fail(QStringLiteral("class description %1 has a malformed class list").arg(index));
        }
        for (const QVariant& superclass : classes.toList()) {
            if (!isOfType(superclass, QMetaType::QString)) {
                fail(QStringLiteral("class description %1 has a malformed class list").arg(index));
            }
            chain.append(superclass.toString());
        }
    }
    return chain;
}
