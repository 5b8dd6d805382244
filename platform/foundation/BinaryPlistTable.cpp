/*
 * Decodes the bplist00 trailer once in the constructor and then answers per-object questions by
 * index. marker() finds an object through the offset table and decodes its type, low nibble and
 * length; contents(), the string readers, integer(), uid() and stringHasNul() build on it. fits()
 * bounds every run of bytes by the start of the offset table, and reference() bounds references
 * the same way, so a caller such as BinaryPlistCheck can follow indices without range checks of
 * its own. On an invalid trailer, the default fields make every lookup read as none or false.
 */
#include "BinaryPlistTable.h"

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

// These are the types whose low nibble is a length. For UTF-16 the length counts 2-byte units; for
// a dictionary it counts entries.
bool hasLength(std::uint8_t type) {
    switch (type) {
    case 0x4: // data
    case 0x5: // ASCII string
    case 0x6: // UTF-16 string
    case 0xA:
    case 0xB:
    case 0xC:
    case 0xD:
        return true;
    default:
        return false;
    }
}

// 0xA array, 0xB ordered set, 0xC set, 0xD dictionary.
bool isContainer(std::uint8_t type) {
    return type >= 0xA && type <= 0xD;
}

// The widths an integer or a reference may have: 1, 2, 4 or 8 bytes.
std::optional<std::size_t> powerOfTwoWidth(std::size_t width) {
    if (width == 1 || width == 2 || width == 4 || width == 8)
        return width;
    return std::nullopt;
}

} // namespace

BinaryPlistTable::BinaryPlistTable(QByteArrayView data)
    : m_bytes(reinterpret_cast<const std::uint8_t*>(data.data())),
      m_size(std::size_t(data.size())) {
    // A short buffer leaves m_valid false.
    if (m_size < kHeaderSize + kTrailerSize)
        return;
    const std::size_t trailer = m_size - kTrailerSize;
    // Trailer bytes 6 and 7 are the offset and reference widths. Bytes 8, 16 and 24 each begin an
    // 8-byte big-endian field: the object count, the top index and the offset table's position.
    const std::size_t offsetSize = m_bytes[trailer + 6];
    const std::size_t refSize = m_bytes[trailer + 7];
    const auto count = read(trailer + 8, 8);
    const auto top = read(trailer + 16, 8);
    const auto table = read(trailer + 24, 8);
    // `count` is below the file's size, so the table's size cannot overflow.
    m_valid = count && top && table && offsetSize >= 1 && offsetSize <= 8 && refSize >= 1 &&
              refSize <= 8 && *count <= trailer && *table <= trailer &&
              *count * offsetSize <= trailer - *table && *top < *count;
    // When invalid, the fields keep their defaults. A count of 0 makes marker() refuse every
    // index, and a reference width of 1 keeps reference()'s division defined.
    if (m_valid) {
        m_offsetSize = offsetSize;
        m_refSize = refSize;
        m_count = *count;
        m_top = *top;
        m_table = *table;
    }
}

std::optional<std::uint64_t> BinaryPlistTable::reference(std::uint64_t start,
                                                         std::uint64_t k) const {
    // A reference must end before the offset table, and dividing rather than multiplying avoids
    // overflow. For example, with start 100, the table at 110 and 2-byte references, k from 0 to 4
    // is readable.
    if (start > m_table || k >= (m_table - start) / m_refSize)
        return std::nullopt;
    const auto index = read(start + k * m_refSize, m_refSize);
    // The index read must also name an object.
    return index && *index < m_count ? index : std::nullopt;
}

std::optional<BinaryPlistTable::Contents> BinaryPlistTable::contents(std::uint64_t index) const {
    const auto object = marker(index);
    if (!object || !isContainer(object->type))
        return std::nullopt;
    // For example, a dictionary of 3 entries with 2-byte references needs 12 bytes before the
    // table and gives total 6 and keys 3.
    const bool dictionary = object->type == 0xD;
    // A dictionary holds twice its length in references; neither product may overflow.
    if (!fits(object->start, object->length, m_refSize * (dictionary ? 2 : 1)))
        return std::nullopt; // runs past the objects: libplist refuses it
    const std::uint64_t keys = dictionary ? object->length : 0;
    return Contents{object->type, object->start, object->length + keys, keys};
}

std::optional<std::string_view> BinaryPlistTable::asciiString(std::uint64_t index) const {
    const auto object = marker(index);
    if (!object || object->type != 0x5 || !fits(object->start, object->length, 1))
        return std::nullopt;
    // The view points into the bytes given to the constructor.
    return std::string_view(reinterpret_cast<const char*>(m_bytes + object->start),
                            std::size_t(object->length));
}

std::optional<QString> BinaryPlistTable::utf16String(std::uint64_t index) const {
    const auto object = marker(index);
    if (!object || object->type != 0x6 || !fits(object->start, object->length, 2))
        return std::nullopt;
    // fits() has already bounded the length by the file's size before this allocation.
    QString text(qsizetype(object->length), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(m_bytes[object->start + 2 * i] << 8 |
                                 m_bytes[object->start + 2 * i + 1]));
    return text;
}

std::optional<std::uint64_t> BinaryPlistTable::integer(std::uint64_t index) const {
    return sizedNumber(index, 0x1);
}

std::optional<std::uint64_t> BinaryPlistTable::uid(std::uint64_t index) const {
    return sizedNumber(index, 0x8);
}

bool BinaryPlistTable::stringHasNul(std::uint64_t index) const {
    const auto object = marker(index);
    if (!object || (object->type != 0x5 && object->type != 0x6))
        return false;
    // The comparison with 0u is true only when a unit was read and is zero.
    const std::uint64_t unit = object->type == 0x5 ? 1 : 2;
    if (!fits(object->start, object->length, unit))
        return false; // libplist refuses it for running past the objects
    for (std::uint64_t i = 0; i < object->length; ++i) {
        if (read(object->start + i * unit, std::size_t(unit)) == 0u)
            return true;
    }
    return false;
}

std::optional<std::uint64_t> BinaryPlistTable::read(std::uint64_t position,
                                                    std::size_t width) const {
    if (position > m_size || width > m_size - position)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = (value << 8) | m_bytes[position + i];
    return value;
}

std::optional<BinaryPlistTable::Marker> BinaryPlistTable::marker(std::uint64_t index) const {
    // An index below the count, with the table size checked in the constructor, keeps this read in
    // range.
    if (index >= m_count)
        return std::nullopt;
    const auto offset = read(m_table + index * m_offsetSize, m_offsetSize);
    // An object must start before the offset table, though it may start inside the header.
    if (!offset || *offset >= m_table)
        return std::nullopt;
    // `start` is the byte after the marker; for a type without a length, that is where its value
    // begins.
    Marker object{std::uint8_t(m_bytes[*offset] >> 4), std::uint8_t(m_bytes[*offset] & 0x0F), 0,
                  *offset + 1};
    if (!hasLength(object.type))
        return object;
    object.length = object.low;
    if (object.low != 0x0F)
        return object;
    // The length follows as an integer object of 1, 2, 4 or 8 bytes.
    const auto lengthMarker = fits(object.start, 1, 1) ? read(object.start, 1) : std::nullopt;
    if (!lengthMarker || (*lengthMarker & 0xF0) != 0x10 || (*lengthMarker & 0x0F) > 3)
        return std::nullopt;
    // Marker 0x1n gives a width of 2^n: 0x10 is one byte, 0x13 is eight.
    const std::size_t width = std::size_t(1) << (*lengthMarker & 0x0F);
    const auto length =
        fits(object.start + 1, 1, width) ? read(object.start + 1, width) : std::nullopt;
    if (!length)
        return std::nullopt;
    object.length = *length;
    // The contents begin after the length's marker and its integer.
    object.start += 1 + width;
    return object;
}

std::optional<std::uint64_t> BinaryPlistTable::sizedNumber(std::uint64_t index,
                                                           std::uint8_t type) const {
    const auto object = marker(index);
    if (!object || object->type != type)
        return std::nullopt;
    // An integer's low nibble is the power of two of its width; a reference's, its width - 1.
    const std::size_t raw = type == 0x1 ? (object->low < 4 ? std::size_t(1) << object->low : 0)
                                        : std::size_t(object->low) + 1;
    const auto width = powerOfTwoWidth(raw);
    if (!width || !fits(object->start, 1, *width))
        return std::nullopt;
    return read(object->start, *width);
}

bool BinaryPlistTable::fits(std::uint64_t start, std::uint64_t units, std::uint64_t unit) const {
    // A unit of 0 is refused so the division is defined. `start <= m_table` is tested before the
    // subtraction, and dividing keeps `units * unit` from overflowing.
    return start <= m_table && unit != 0 && units <= (m_table - start) / unit;
}
