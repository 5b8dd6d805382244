/*
 * Serialises a QVariant tree into a binary property list in two phases. add() walks the tree
 * depth-first. It encodes each scalar's bytes into one growing buffer and records each container
 * as a range of child indices in a reference list. Identical scalar encodings are stored once
 * through an open-addressing hash table, and keyed-archive references through a list indexed by
 * their value. A container gets its index only after all its children, which are collected on a
 * pending stack shared by every level. finish() then computes every written size, picks the
 * reference and offset widths, and writes the whole file into one buffer.
 */
#include "BinaryPlistWriter.h"

#include "BufferPages.h"
#include "PlistUid.h"
#include "PropertyList.h"
#include "PropertyValue.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Writes the low `size` bytes of value, most significant first, and returns the position after
// them; for example, 0x012C with size 2 gives 01 2C.
char* putBigEndian(char* out, std::uint64_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        *out++ = char((value >> shift) & 0xFF);
    return out;
}

void appendBigEndian(QByteArray& out, std::uint64_t value, int size) {
    std::array<char, 8> bytes{};
    putBigEndian(bytes.data(), value, size);
    out.append(bytes.data(), size);
}

// The fewest of 1, 2, 4 or 8 bytes that hold the value.
int bytesFor(std::uint64_t value) {
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFFFF)
        return 4;
    return 8;
}

// 1-, 2- and 4-byte integers are read as unsigned, 8-byte ones as signed, so a negative
// value takes 8 bytes and an unsigned one beyond the signed range takes 16.
void appendInteger(QByteArray& out, std::int64_t value) {
    // The marker is 0x1n with n = log2 of the width: 300 becomes 11 01 2C, and -1 becomes 13
    // followed by eight FF bytes.
    const int size = value < 0 ? 8 : bytesFor(std::uint64_t(value));
    out.append(char(0x10 | std::countr_zero(unsigned(size))));
    appendBigEndian(out, std::uint64_t(value), size);
}

void appendUnsigned(QByteArray& out, std::uint64_t value) {
    if (value <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
        appendInteger(out, std::int64_t(value));
        return;
    }
    // Marker 0x14 takes 16 bytes: 8 zero bytes, then the value, so it is not read as negative.
    out.append(char(0x14));
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, value, 8);
}

// A type nibble with a count: in the low nibble below 15, else as an integer after it.
void appendMarker(QByteArray& out, std::uint8_t type, std::uint64_t count) {
    // For example, a 20-character ASCII string starts 5F 10 14.
    if (count < 15) {
        out.append(char((type << 4) | count));
        return;
    }
    out.append(char((type << 4) | 0x0F));
    appendUnsigned(out, count);
}

// 0x23 is an 8-byte real and 0x33 a date, both written as their IEEE-754 bits, big-endian.
void appendDouble(QByteArray& out, std::uint8_t marker, double value) {
    out.append(char(marker));
    appendBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
}

// A real that a float holds exactly takes 4 bytes, as the files written so far have it.
void appendReal(QByteArray& out, double value) {
    const auto narrow = static_cast<float>(value);
    // 0.5 survives the round trip through float and takes 4 bytes; 0.1 does not and takes 8. A NaN
    // compares unequal to itself, so it also takes 8.
    if (static_cast<double>(narrow) != value) {
        appendDouble(out, 0x23, value);
        return;
    }
    out.append(char(0x22));
    appendBigEndian(out, std::bit_cast<std::uint32_t>(narrow), 4);
}

// Latin-1 text as appendString writes the same text held in a QString.
void appendLatin1(QByteArray& out, std::string_view text) {
    // A byte of 0x80 or above, or a NUL, turns the whole text into UTF-16, with each byte as one
    // code unit, namely its Latin-1 character. Equal text thus gives equal bytes, and shareScalar
    // stores it once.
    const bool ascii = std::all_of(text.cbegin(), text.cend(),
                                   [](char c) { return c != 0 && (unsigned char)(c) < 0x80; });
    appendMarker(out, ascii ? 0x5 : 0x6, std::uint64_t(text.size()));
    if (ascii) {
        out.append(text.data(), qsizetype(text.size()));
        return;
    }
    for (const char c : text)
        appendBigEndian(out, (unsigned char)(c), 2);
}

void appendString(QByteArray& out, const QString& text) {
    // libplist ends an ASCII string at its first NUL; in UTF-16 a NUL is kept.
    const bool ascii = std::all_of(text.cbegin(), text.cend(),
                                   [](QChar c) { return c.unicode() != 0 && c.unicode() < 0x80; });
    if (ascii) {
        appendMarker(out, 0x5, std::uint64_t(text.size()));
        for (const QChar c : text)
            out.append(char(c.unicode()));
        return;
    }
    appendMarker(out, 0x6, std::uint64_t(text.size())); // UTF-16 code units
    for (const QChar c : text)
        appendBigEndian(out, c.unicode(), 2);
}

// Appends the bytes of a value that holds no other; false for a container or no plist value.
bool appendScalar(QByteArray& out, const QVariant& value) {
    const int id = value.metaType().id();
    // Booleans are the single bytes 08 (false) and 09 (true).
    if (id == QMetaType::Bool) {
        out.append(char(value.toBool() ? 0x09 : 0x08));
    } else if (PropertyValue::isInteger(value)) {
        // Unsigned types go through appendUnsigned, so values past the int64 range are not turned
        // negative.
        const bool isUnsigned =
            id == QMetaType::ULongLong || id == QMetaType::ULong || id == QMetaType::UInt;
        if (isUnsigned)
            appendUnsigned(out, value.toULongLong());
        else
            appendInteger(out, value.toLongLong());
    } else if (id == QMetaType::Float || id == QMetaType::Double) {
        appendReal(out, value.toDouble());
    } else if (id == QMetaType::QString) {
        appendString(out, value.toString());
    } else if (id == QMetaType::QByteArray) {
        const QByteArray data = value.toByteArray();
        appendMarker(out, 0x4, std::uint64_t(data.size()));
        out.append(data);
    } else if (id == QMetaType::QDateTime) {
        // The value is seconds from the property-list epoch, as a double; the epoch offset is
        // taken off in milliseconds, so the millisecond part is kept.
        const qint64 ms =
            value.toDateTime().toMSecsSinceEpoch() - PropertyList::kEpochOffsetSeconds * 1000;
        appendDouble(out, 0x33, double(ms) / 1000.0);
    } else {
        // Nothing has been appended on this path, so the caller's start still marks the buffer's
        // end.
        return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> BinaryPlistWriter::write(const QVariant& root, int maxDepth) {
    BinaryPlistWriter writer(maxDepth);
    // The returned index becomes the trailer's top object.
    const std::optional<std::uint64_t> top = writer.add(root, 0);
    if (!top)
        return std::nullopt;
    return writer.finish(*top);
}

std::optional<std::uint64_t> BinaryPlistWriter::add(const QVariant& value, int depth) {
    // A nullopt here propagates up through every add, so one over-deep value fails the whole
    // write.
    if (depth > m_maxDepth)
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<PlistUid>())
        return addUid(value.value<PlistUid>().value);
    // The scalar is appended at the buffer's end; shareScalar then keeps it or cuts it off as a
    // duplicate.
    const qsizetype start = m_scalarBytes.size();
    if (appendScalar(m_scalarBytes, value))
        return shareScalar(start);
    return addContainer(value, depth);
}

std::uint64_t BinaryPlistWriter::addUid(std::uint64_t uid) {
    // An archive's references run from 0 to about its number of objects: shared through
    // a list indexed by the reference, which needs no hashing.
    const bool listed = uid < 2 * m_objects.size() + 1024;
    // m_uids holds object index + 1, with 0 meaning none. For example, with 10 objects uid 1000 is
    // listed, while uid 2000 goes through the hash table.
    if (listed && uid < m_uids.size() && m_uids[uid] != 0)
        return m_uids[uid] - 1;
    const qsizetype start = m_scalarBytes.size();
    const int size = bytesFor(uid);
    // The marker is 0x8n with n = width - 1: uid 300 becomes 81 01 2C.
    m_scalarBytes.append(char(0x80 | (size - 1)));
    appendBigEndian(m_scalarBytes, uid, size);
    if (!listed)
        return shareScalar(start);
    const std::uint64_t object =
        newObject(std::uint64_t(start), std::uint64_t(m_scalarBytes.size() - start), 0);
    if (uid >= m_uids.size())
        m_uids.resize(uid + 1, 0); // grows as a push_back would
    m_uids[uid] = std::uint32_t(object + 1);
    return object;
}

std::optional<std::uint64_t> BinaryPlistWriter::addContainer(const QVariant& value, int depth) {
    const std::size_t first = m_pending.size();
    std::uint8_t type = 0;
    if (!addChildren(value, depth, type)) {
        // Drops only this container's partial children, so the enclosing container's pending
        // entries stay as they were.
        m_pending.resize(first);
        return std::nullopt;
    }
    return closeContainer(first, type);
}

std::uint64_t BinaryPlistWriter::addArray(std::span<const std::uint64_t> items) {
    const auto start = std::uint64_t(m_references.size());
    // Narrowing is lossless because newObject keeps every index below 2^32.
    for (const std::uint64_t item : items)
        m_references.push_back(std::uint32_t(item));
    return newObject(start, items.size(), 0xA);
}

std::uint64_t BinaryPlistWriter::addDictionary(std::span<const std::uint64_t> keysAndValues) {
    // Given as key, value, key, value...; written as the keys, then the values.
    const auto start = std::uint64_t(m_references.size());
    for (std::size_t i = 0; i < keysAndValues.size(); i += 2)
        m_references.push_back(std::uint32_t(keysAndValues[i]));
    for (std::size_t i = 1; i < keysAndValues.size(); i += 2)
        m_references.push_back(std::uint32_t(keysAndValues[i]));
    // The size is twice the entry count; Object::count halves it for the marker.
    return newObject(start, keysAndValues.size(), 0xD);
}

std::uint64_t BinaryPlistWriter::closeContainer(std::size_t first, std::uint8_t type) {
    // The entries from `first` on are this container's children only, since each nested container
    // has already truncated its own.
    const std::span<const std::uint64_t> pending =
        std::span(m_pending).subspan(first);
    const std::uint64_t object = type == 0xD ? addDictionary(pending) : addArray(pending);
    m_pending.resize(first);
    return object;
}

// Grows every store by the expected amounts before a batch. The slot table stays a power of two at
// least twice the scalar count plus one, so it is never more than half full.
void BinaryPlistWriter::reserve(std::size_t objects, std::size_t references,
                                std::size_t scalarBytes, std::size_t scalars) {
    m_objects.reserve(m_objects.size() + objects);
    m_references.reserve(m_references.size() + references);
    m_uids.reserve(m_uids.size() + objects / 2);
    m_scalarBytes.reserve(m_scalarBytes.size() + qsizetype(scalarBytes));
    BufferPages::prepareCapacity(m_objects);
    BufferPages::prepareCapacity(m_references);
    BufferPages::prepareCapacity(m_uids);
    BufferPages::prepare(m_scalarBytes.constData(), std::size_t(m_scalarBytes.capacity()));
    const std::size_t slotsNeeded = (m_scalarCount + scalars + 1) * 2;
    if (slotsNeeded > m_slots.size())
        resizeSlots(std::bit_ceil(slotsNeeded));
}

// Keys and values go on the pending stack in pairs, key first. A QVariantMap iterates in key
// order, so entries are written sorted by key.
bool BinaryPlistWriter::addChildren(const QVariant& value, int depth, std::uint8_t& type) {
    const int id = value.metaType().id();
    if (id == QMetaType::QVariantMap) {
        type = 0xD;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // The key is pushed before the value is added; anything a nested value pushes is
            // truncated again before the value's index follows.
            m_pending.push_back(addKey(it.key()));
            const std::optional<std::uint64_t> child = add(it.value(), depth + 1);
            if (!child)
                return false;
            m_pending.push_back(*child);
        }
        return true;
    }
    if (id == QMetaType::QVariantList || id == QMetaType::QStringList) {
        type = 0xA;
        for (const QVariant& item : value.toList()) {
            const std::optional<std::uint64_t> child = add(item, depth + 1);
            if (!child)
                return false;
            m_pending.push_back(*child);
        }
        return true;
    }
    // Any other type is no property-list value, and the write fails.
    return false;
}

std::uint64_t BinaryPlistWriter::addKey(const QString& key) {
    const qsizetype start = m_scalarBytes.size();
    appendString(m_scalarBytes, key);
    return shareScalar(start);
}

std::uint64_t BinaryPlistWriter::addLatin1(std::string_view text) {
    const qsizetype start = m_scalarBytes.size();
    appendLatin1(m_scalarBytes, text);
    return shareScalar(start);
}

std::string_view BinaryPlistWriter::scalarView(const Object& object) const {
    return {m_scalarBytes.constData() + object.start, std::size_t(object.size)};
}

// Uses linear probing in a power-of-two table that grows at half full, so a free slot always
// exists and the loop ends. A slot holds the 32-bit hash and object index + 1, with 0 meaning
// free. Equal hashes are confirmed by comparing bytes; on a match, the bytes just appended are cut
// off and the earlier object is returned.
std::uint64_t BinaryPlistWriter::shareScalar(qsizetype start) {
    if ((m_scalarCount + 1) * 2 > m_slots.size())
        resizeSlots(std::max<std::size_t>(64, m_slots.size() * 2));
    const std::string_view bytes(m_scalarBytes.constData() + start,
                                 std::size_t(m_scalarBytes.size() - start));
    const auto hash = std::uint32_t(std::hash<std::string_view>{}(bytes));
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.index == 0) {
            const std::uint64_t object = newObject(std::uint64_t(start), bytes.size(), 0);
            slot = Slot{hash, std::uint32_t(object + 1)};
            ++m_scalarCount;
            return object;
        }
        if (slot.hash == hash && scalarView(m_objects[slot.index - 1]) == bytes) {
            m_scalarBytes.truncate(start);
            return slot.index - 1;
        }
    }
}

// Rehashes from the stored hashes without reading the bytes again; `size` must be a power of two
// for the mask.
void BinaryPlistWriter::resizeSlots(std::size_t size) {
    std::vector<Slot> table;
    table.reserve(size);
    BufferPages::prepareCapacity(table);
    table.resize(size);
    std::vector<Slot> old = std::exchange(m_slots, std::move(table));
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index == 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (m_slots[at].index != 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

std::uint64_t BinaryPlistWriter::newObject(std::uint64_t start, std::uint64_t size,
                                           std::uint8_t containerType) {
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    // Starts, sizes and indices are kept in 32 bits; going past that throws rather than wrapping.
    if (m_objects.size() >= limit || start > limit || size > limit - start)
        throw std::length_error("a property list past 2^32 objects, references or bytes");
    m_objects.push_back(Object{std::uint32_t(start), std::uint32_t(size), containerType});
    return m_objects.size() - 1;
}

std::uint64_t BinaryPlistWriter::Object::count() const {
    return containerType == 0xD ? size / 2 : size;
}

QByteArray BinaryPlistWriter::containerMarker(const Object& container) {
    QByteArray marker;
    appendMarker(marker, container.containerType, container.count());
    return marker;
}

// This must equal the byte count writeObject produces, since finish places every object and sizes
// the buffer from these values.
std::uint64_t BinaryPlistWriter::writtenSize(const Object& object, int referenceSize) {
    if (!object.containerType)
        return object.size;
    // A count below 15 fits in the marker's low nibble; any other count takes the marker's full
    // encoded length.
    const qsizetype marker = object.count() < 15 ? 1 : containerMarker(object).size();
    return std::uint64_t(marker) + object.size * std::uint64_t(referenceSize);
}

char* BinaryPlistWriter::writeObject(char* out, const Object& object, int referenceSize) const {
    if (!object.containerType) {
        const std::string_view bytes = scalarView(object);
        return std::copy(bytes.begin(), bytes.end(), out);
    }
    if (object.count() < 15) {
        *out++ = char((object.containerType << 4) | object.count());
    } else {
        const QByteArray marker = containerMarker(object);
        out = std::copy(marker.cbegin(), marker.cend(), out);
    }
    // A container's references are m_references[start, start + size), written at the chosen width.
    for (std::uint64_t i = object.start; i < object.start + object.size; ++i)
        out = putBigEndian(out, m_references[i], referenceSize);
    return out;
}

// Sizes first, so the file is written into one buffer of its exact size, the objects and
// their offsets side by side.
QByteArray BinaryPlistWriter::finish(std::uint64_t top) const {
    // The width comes from the object count, which is above every index: 255 objects take 1-byte
    // references, 256 take 2.
    const int referenceSize = bytesFor(m_objects.size());
    const QByteArray header("bplist00");
    auto offsetTable = std::uint64_t(header.size());
    std::uint64_t lastOffset = 0;
    for (const Object& object : m_objects) {
        // lastOffset ends as the largest object offset, which sets the offset width.
        lastOffset = offsetTable;
        offsetTable += writtenSize(object, referenceSize);
    }
    const int offsetSize = bytesFor(lastOffset);
    constexpr int trailerSize = 32;
    // For example, two objects of 3 and 5 bytes start at offsets 8 and 11, the offset table starts
    // at 16 with 1-byte offsets, and the file is 16 + 2 + 32 = 50 bytes.
    QByteArray out(qsizetype(offsetTable + m_objects.size() * std::uint64_t(offsetSize)) +
                       trailerSize,
                   Qt::Uninitialized);
    BufferPages::prepare(out.constData(), std::size_t(out.size()));
    char* const begin = out.data();
    char* cursor = std::copy(header.cbegin(), header.cend(), begin);
    char* offsets = begin + offsetTable;
    for (const Object& object : m_objects) {
        // Each object's offset goes into the table as it is written, so the objects and the table
        // fill in the same pass.
        offsets = putBigEndian(offsets, std::uint64_t(cursor - begin), offsetSize);
        cursor = writeObject(cursor, object, referenceSize);
    }
    // The trailer holds 6 zero bytes and the offset and reference widths, then three 8-byte
    // fields: the object count, the top index and the offset table's position.
    char* trailer = std::fill_n(offsets, 6, '\0');
    *trailer++ = char(offsetSize);
    *trailer++ = char(referenceSize);
    trailer = putBigEndian(trailer, m_objects.size(), 8);
    trailer = putBigEndian(trailer, top, 8);
    putBigEndian(trailer, offsetTable, 8);
    return out;
}
