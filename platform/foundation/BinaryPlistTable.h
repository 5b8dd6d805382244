#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

// Read access to the objects of a binary property list ("bplist00") straight from its
// bytes: the trailer, the offset table and each object's marker, length and contents.
// Every offset, count and reference is checked before it is used, and an object must end
// before the offset table, as libplist requires (like libplist, it may start inside the
// header); anything that does not hold reads as none. The bytes must outlive the table.
class BinaryPlistTable {
public:
    // The references held by an array, set or dictionary: `total` from `start`, of which
    // the first `keys` are a dictionary's keys (its values follow them).
    struct Contents {
        std::uint8_t type = 0; // 0xA array, 0xB ordered set, 0xC set, 0xD dictionary
        std::uint64_t start = 0;
        std::uint64_t total = 0;
        std::uint64_t keys = 0;
    };

    explicit BinaryPlistTable(QByteArrayView data);

    // False when the header or the trailer cannot be made sense of.
    [[nodiscard]] bool valid() const { return m_valid; }
    [[nodiscard]] std::uint64_t count() const { return m_count; }
    [[nodiscard]] std::uint64_t top() const { return m_top; }

    // The index the `k`th reference from `start` names, if it names an object.
    [[nodiscard]] std::optional<std::uint64_t> reference(std::uint64_t start,
                                                         std::uint64_t k) const;
    // None for an object that holds no references.
    [[nodiscard]] std::optional<Contents> contents(std::uint64_t index) const;
    // An ASCII string's bytes (a UTF-16 string reads as none).
    [[nodiscard]] std::optional<std::string_view> asciiString(std::uint64_t index) const;
    // A UTF-16 string's text (an ASCII string reads as none).
    [[nodiscard]] std::optional<QString> utf16String(std::uint64_t index) const;
    // An integer of 1, 2, 4 or 8 bytes, as its bits (a negative one is stored in 8).
    [[nodiscard]] std::optional<std::uint64_t> integer(std::uint64_t index) const;
    // A keyed archive's reference of 1, 2, 4 or 8 bytes.
    [[nodiscard]] std::optional<std::uint64_t> uid(std::uint64_t index) const;
    [[nodiscard]] bool stringHasNul(std::uint64_t index) const;

private:
    // An object's marker: its type (high nibble), the low nibble and, for the types that
    // carry a length, that length and where the object's contents start.
    struct Marker {
        std::uint8_t type = 0;
        std::uint8_t low = 0;
        std::uint64_t length = 0;
        std::uint64_t start = 0;
    };

    [[nodiscard]] std::optional<std::uint64_t> read(std::uint64_t position,
                                                    std::size_t width) const;
    [[nodiscard]] std::optional<Marker> marker(std::uint64_t index) const;
    [[nodiscard]] std::optional<std::uint64_t> sizedNumber(std::uint64_t index,
                                                           std::uint8_t type) const;
    // True when `units` items of `unit` bytes from `start` end before the offset table.
    [[nodiscard]] bool fits(std::uint64_t start, std::uint64_t units, std::uint64_t unit) const;

    const std::uint8_t* m_bytes;
    std::size_t m_size;
    bool m_valid = false;
    std::size_t m_offsetSize = 1;
    std::size_t m_refSize = 1;
    std::uint64_t m_count = 0;
    std::uint64_t m_top = 0;
    std::uint64_t m_table = 0; // where the offset table starts: the objects end there
};
