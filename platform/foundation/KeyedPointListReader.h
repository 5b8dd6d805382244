#pragma once

#include "BinaryPlistTable.h"

#include <QByteArrayView>
#include <QPointF>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Reads a keyed archive whose top level holds a list of points (the list's "NS.objects"
// coded into "$top", each element an NSValue point) straight from the binary property
// list's bytes, without a property-list tree or a decoded object per point.
//
// It takes only the plain form: every object of the archive is one the list needs, in the
// kinds and with the keys writers give them. For anything else (another form, other keys
// or classes, other encodings of a value, or damage) it gives none, and KeyedUnarchiver,
// which reads every form, decides; so a file reads or is refused as it is there. Every
// offset, count, reference and type is checked before it is used.
class KeyedPointListReader {
public:
    [[nodiscard]] static std::optional<std::vector<QPointF>> read(QByteArrayView data);

private:
    explicit KeyedPointListReader(QByteArrayView data) : m_table(data) {}

    // A dictionary's expected keys, and the key objects found to be them (index + 1, 0 for
    // none yet): writers share keys, so each is compared once.
    template <std::size_t N> struct KeySet {
        std::array<std::string_view, N> names;
        std::array<std::uint64_t, N> known{};
    };
    // The values of dictionary `index` in the order of `keys`, if it has exactly those keys.
    template <std::size_t N>
    [[nodiscard]] std::optional<std::array<std::uint64_t, N>> fields(std::uint64_t index,
                                                                     KeySet<N>& keys) const;

    [[nodiscard]] std::optional<std::vector<QPointF>> points();
    [[nodiscard]] bool readArchive();
    // The object that archive reference `uid` names, taken as used.
    [[nodiscard]] std::optional<std::uint64_t> entry(std::uint64_t uid);
    [[nodiscard]] std::optional<QPointF> point(std::uint64_t index);
    [[nodiscard]] bool isPointClass(std::uint64_t index) const;
    [[nodiscard]] bool isAsciiText(std::uint64_t index, std::string_view text) const;

    BinaryPlistTable m_table;
    BinaryPlistTable::Contents m_objects;      // "$objects"
    BinaryPlistTable::Contents m_list;         // "$top"'s "NS.objects"
    std::vector<bool> m_used;                  // each "$objects" entry the list needed
    std::optional<std::uint64_t> m_pointClass; // the class description found to be NSValue
    KeySet<3> m_pointKeys{{"NS.special", "NS.pointval", "$class"}};
};
