/*
 * Scans every object in a binary property list's offset table, whether or not it is reachable from
 * the top, and reports whether any dictionary has a key that is an ASCII or UTF-16 string
 * containing a zero character. Scanner reads the trailer once, in hasKeyWithNul. It stores the
 * offset and reference widths, the object count and the table position in mutable fields, and the
 * other helpers rely on them, so those helpers may only run after it. Every read is bounds-checked
 * against the whole buffer, and anything out of range is taken as no NUL.
 */
#include "BinaryPlistKeyCheck.h"

#include <cstdint>
#include <optional>

namespace {

constexpr std::size_t kTrailerSize = 32;

class Scanner {
public:
    explicit Scanner(const QByteArray& data)
        : m_bytes(reinterpret_cast<const std::uint8_t*>(data.constData())),
          m_size(std::size_t(data.size())) {}

    [[nodiscard]] bool hasKeyWithNul() const {
        // Too short for the 8-byte header plus the trailer.
        if (m_size < 8 + kTrailerSize) {
            return false;
        }
        const std::size_t trailer = m_size - kTrailerSize;
        // Trailer bytes 6 and 7 give the widths of an offset and of a reference. Bytes 8–15 give
        // the object count and bytes 24–31 the offset table's position, both big-endian. The top
        // index is not needed because every object is scanned.
        m_offsetSize = m_bytes[trailer + 6];
        m_refSize = m_bytes[trailer + 7];
        const auto count = read(trailer + 8, 8);
        const auto table = read(trailer + 24, 8);
        // The order of the || terms matters. `table <= trailer` is known before `trailer - table`
        // is taken, and `count <= trailer` keeps `count * offsetSize` from overflowing, so the
        // offset table lies wholly before the trailer.
        if (!count || !table || m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 ||
            m_refSize > 8 || *count > trailer || *table > trailer ||
            *count * m_offsetSize > trailer - *table) {
            return false;
        }
        m_objectCount = *count;
        m_table = *table;
        for (std::uint64_t i = 0; i < m_objectCount; ++i) {
            if (dictionaryHasKeyWithNul(i)) {
                return true;
            }
        }
        return false;
    }

private:
    // Big-endian, up to 8 bytes. The test is written so that position + width is never computed
    // past the buffer's size.
    [[nodiscard]] std::optional<std::uint64_t> read(std::uint64_t position,
                                                    std::size_t width) const {
        if (position > m_size || width > m_size - position) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value = (value << 8) | m_bytes[position + i];
        }
        return value;
    }

    [[nodiscard]] std::optional<std::uint64_t> objectOffset(std::uint64_t index) const {
        if (index >= m_objectCount) {
            return std::nullopt;
        }
        // An index below the count keeps this read inside the offset table checked above.
        const auto offset = read(m_table + index * m_offsetSize, m_offsetSize);
        // The offset must point into the buffer, so the marker byte at it can be read directly.
        return offset && *offset < m_size ? offset : std::nullopt;
    }

    // Element count of the object at `offset` and where its contents start.
    [[nodiscard]] std::optional<std::pair<std::uint64_t, std::uint64_t>>
    lengthAt(std::uint64_t offset) const {
        // A low nibble below 15 is the count itself. A 15 means an integer object follows, with
        // marker 0x1n, n from 0 to 3, holding the count in 2^n bytes. For example, 5F 11 01 00 is
        // a 256-character ASCII string whose bytes start 4 bytes in.
        const std::uint8_t low = m_bytes[offset] & 0x0F;
        if (low != 0x0F) {
            return std::make_pair(std::uint64_t(low), offset + 1);
        }
        const auto marker = read(offset + 1, 1);
        if (!marker || (*marker & 0xF0) != 0x10 || (*marker & 0x0F) > 3) {
            return std::nullopt;
        }
        const std::size_t width = std::size_t(1) << (*marker & 0x0F);
        const auto length = read(offset + 2, width);
        if (!length) {
            return std::nullopt;
        }
        return std::make_pair(*length, offset + 2 + width);
    }

    [[nodiscard]] bool stringHasNul(std::uint64_t index) const {
        const auto offset = objectOffset(index);
        if (!offset) {
            return false;
        }
        const std::uint8_t kind = m_bytes[*offset] >> 4;
        const auto length = lengthAt(*offset);
        if ((kind != 0x5 && kind != 0x6) || !length) {
            return false;
        }
        // The count is in characters: single bytes for ASCII, 2-byte big-endian code units for
        // UTF-16.
        const std::uint64_t unit = kind == 0x5 ? 1 : 2;
        const auto [count, start] = *length;
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto character = read(start + i * unit, std::size_t(unit));
            // Running out of buffer counts as no NUL.
            if (!character) {
                return false;
            }
            if (*character == 0) {
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] bool dictionaryHasKeyWithNul(std::uint64_t index) const {
        const auto offset = objectOffset(index);
        // The high nibble 0xD marks a dictionary.
        if (!offset || (m_bytes[*offset] >> 4) != 0xD) {
            return false;
        }
        const auto length = lengthAt(*offset);
        if (!length) {
            return false;
        }
        const auto [count, start] = *length;
        // The first `count` references are the keys; the values follow and are not looked at.
        // Capping at the object count bounds the loop when a corrupt length is huge.
        for (std::uint64_t k = 0; k < count && k < m_objectCount; ++k) {
            const auto key = read(start + k * m_refSize, m_refSize);
            if (!key) {
                return false;
            }
            // The key index is not checked here: objectOffset refuses any index past the count.
            if (stringHasNul(*key)) {
                return true;
            }
        }
        return false;
    }

    const std::uint8_t* m_bytes;
    std::size_t m_size;
    // These are set by hasKeyWithNul before any helper reads them, which is why they are mutable.
    mutable std::size_t m_offsetSize = 0;
    mutable std::size_t m_refSize = 0;
    mutable std::uint64_t m_objectCount = 0;
    mutable std::uint64_t m_table = 0;
};

} // namespace

bool BinaryPlistKeyCheck::hasKeyWithNul(const QByteArray& data) {
    return Scanner(data).hasKeyWithNul();
}
