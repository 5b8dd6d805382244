#include "BinaryPlistWriter.h"

#include "PlistUid.h"
#include "PropertyList.h"
#include "PropertyValue.h"

#include <QDateTime>

#include <algorithm>
#include <bit>
#include <limits>

namespace {

void appendBigEndian(QByteArray& out, std::uint64_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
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
    const int size = value < 0 ? 8 : bytesFor(std::uint64_t(value));
    out.append(char(0x10 | std::countr_zero(unsigned(size))));
    appendBigEndian(out, std::uint64_t(value), size);
}

void appendUnsigned(QByteArray& out, std::uint64_t value) {
    if (value <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
        appendInteger(out, std::int64_t(value));
        return;
    }
    out.append(char(0x14));
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, value, 8);
}

// A type nibble with a count: in the low nibble below 15, else as an integer after it.
void appendMarker(QByteArray& out, std::uint8_t type, std::uint64_t count) {
    if (count < 15) {
        out.append(char((type << 4) | count));
        return;
    }
    out.append(char((type << 4) | 0x0F));
    appendUnsigned(out, count);
}

void appendDouble(QByteArray& out, std::uint8_t marker, double value) {
    out.append(char(marker));
    appendBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
}

// A real that a float holds exactly takes 4 bytes, as the files written so far have it.
void appendReal(QByteArray& out, double value) {
    const auto narrow = static_cast<float>(value);
    if (static_cast<double>(narrow) != value) {
        appendDouble(out, 0x23, value);
        return;
    }
    out.append(char(0x22));
    appendBigEndian(out, std::bit_cast<std::uint32_t>(narrow), 4);
}

QByteArray stringBytes(const QString& text) {
    QByteArray out;
    // libplist ends an ASCII string at its first NUL; in UTF-16 a NUL is kept.
    const bool ascii = std::all_of(text.cbegin(), text.cend(),
                                   [](QChar c) { return c.unicode() != 0 && c.unicode() < 0x80; });
    if (ascii) {
        appendMarker(out, 0x5, std::uint64_t(text.size()));
        out.append(text.toLatin1());
        return out;
    }
    appendMarker(out, 0x6, std::uint64_t(text.size())); // UTF-16 code units
    for (const QChar c : text)
        appendBigEndian(out, c.unicode(), 2);
    return out;
}

// The bytes of a value that holds no other; none for a container or no plist value.
std::optional<QByteArray> scalarBytes(const QVariant& value) {
    QByteArray out;
    const int id = value.metaType().id();
    if (id == QMetaType::Bool) {
        out.append(char(value.toBool() ? 0x09 : 0x08));
    } else if (PropertyValue::isInteger(value)) {
        const bool isUnsigned =
            id == QMetaType::ULongLong || id == QMetaType::ULong || id == QMetaType::UInt;
        if (isUnsigned)
            appendUnsigned(out, value.toULongLong());
        else
            appendInteger(out, value.toLongLong());
    } else if (id == QMetaType::Float || id == QMetaType::Double) {
        appendReal(out, value.toDouble());
    } else if (id == QMetaType::QString) {
        out = stringBytes(value.toString());
    } else if (id == QMetaType::QByteArray) {
        const QByteArray data = value.toByteArray();
        appendMarker(out, 0x4, std::uint64_t(data.size()));
        out.append(data);
    } else if (id == QMetaType::QDateTime) {
        const qint64 ms =
            value.toDateTime().toMSecsSinceEpoch() - PropertyList::kEpochOffsetSeconds * 1000;
        appendDouble(out, 0x33, double(ms) / 1000.0);
    } else if (id == QMetaType::fromType<PlistUid>().id()) {
        const std::uint64_t uid = value.value<PlistUid>().value;
        const int size = bytesFor(uid);
        out.append(char(0x80 | (size - 1)));
        appendBigEndian(out, uid, size);
    } else {
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<QByteArray> BinaryPlistWriter::write(const QVariant& root, int maxDepth) {
    BinaryPlistWriter writer(maxDepth);
    const std::optional<std::uint64_t> top = writer.add(root, 0);
    if (!top)
        return std::nullopt;
    return writer.finish(*top);
}

std::optional<std::uint64_t> BinaryPlistWriter::add(const QVariant& value, int depth) {
    if (depth > m_maxDepth)
        return std::nullopt;
    if (std::optional<QByteArray> bytes = scalarBytes(value))
        return addScalar(std::move(*bytes));
    return addContainer(value, depth);
}

std::optional<std::uint64_t> BinaryPlistWriter::addContainer(const QVariant& value, int depth) {
    const int id = value.metaType().id();
    Object container;
    if (id == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        container.containerType = 0xD;
        std::vector<std::uint64_t> values;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            container.references.push_back(addScalar(stringBytes(it.key())));
            const std::optional<std::uint64_t> child = add(it.value(), depth + 1);
            if (!child)
                return std::nullopt;
            values.push_back(*child);
        }
        container.references.insert(container.references.end(), values.begin(), values.end());
    } else if (id == QMetaType::QVariantList || id == QMetaType::QStringList) {
        container.containerType = 0xA;
        for (const QVariant& item : value.toList()) {
            const std::optional<std::uint64_t> child = add(item, depth + 1);
            if (!child)
                return std::nullopt;
            container.references.push_back(*child);
        }
    } else {
        return std::nullopt;
    }
    m_objects.push_back(std::move(container));
    return m_objects.size() - 1;
}

std::uint64_t BinaryPlistWriter::addScalar(QByteArray bytes) {
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    if (const auto it = m_scalars.find(view); it != m_scalars.end())
        return it->second;
    const std::uint64_t index = m_objects.size();
    m_objects.push_back(Object{std::move(bytes), 0, {}});
    const QByteArray& kept = m_objects.back().bytes;
    m_scalars.emplace(std::string_view(kept.constData(), std::size_t(kept.size())), index);
    return index;
}

QByteArray BinaryPlistWriter::finish(std::uint64_t top) const {
    const int referenceSize = bytesFor(m_objects.size());
    QByteArray out("bplist00");
    qsizetype size = 64;
    for (const Object& object : m_objects)
        size += object.bytes.size() + 9 + qsizetype(object.references.size()) * referenceSize + 8;
    out.reserve(size);
    std::vector<std::uint64_t> offsets;
    offsets.reserve(m_objects.size());
    for (const Object& object : m_objects) {
        offsets.push_back(std::uint64_t(out.size()));
        if (!object.containerType) {
            out.append(object.bytes);
            continue;
        }
        const std::uint64_t count =
            object.containerType == 0xD ? object.references.size() / 2 : object.references.size();
        appendMarker(out, object.containerType, count);
        for (const std::uint64_t reference : object.references)
            appendBigEndian(out, reference, referenceSize);
    }
    const auto offsetTable = std::uint64_t(out.size());
    const int offsetSize = bytesFor(offsets.empty() ? 0 : offsets.back());
    for (const std::uint64_t offset : offsets)
        appendBigEndian(out, offset, offsetSize);
    out.append(QByteArray(6, '\0'));
    out.append(char(offsetSize));
    out.append(char(referenceSize));
    appendBigEndian(out, m_objects.size(), 8);
    appendBigEndian(out, top, 8);
    appendBigEndian(out, offsetTable, 8);
    return out;
}
