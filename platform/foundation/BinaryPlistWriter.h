#pragma once

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// Writes a value tree in the binary property-list format ("bplist00"). Equal scalars
// (strings and keys above all) are written once and shared, as other writers do.
// libplist's own writer looks shared values up in a table whose string hash keeps only
// the last characters, so a keyed archive of many similar strings (a drawing's points)
// took seconds to write: this one takes time in proportion to the tree.
class BinaryPlistWriter {
public:
    // None when the tree holds a value that has no property-list form or nests deeper
    // than `maxDepth`.
    [[nodiscard]] static std::optional<QByteArray> write(const QVariant& root, int maxDepth);

private:
    // An object of the file: a scalar's finished bytes, or a container's references.
    struct Object {
        QByteArray bytes;
        std::uint8_t containerType = 0; // 0xA array, 0xD dictionary, 0 for a scalar
        std::vector<std::uint64_t> references;
    };

    explicit BinaryPlistWriter(int maxDepth) : m_maxDepth(maxDepth) {}
    std::optional<std::uint64_t> add(const QVariant& value, int depth);
    std::optional<std::uint64_t> addContainer(const QVariant& value, int depth);
    std::uint64_t addScalar(QByteArray bytes);
    [[nodiscard]] QByteArray finish(std::uint64_t top) const;

    int m_maxDepth;
    std::vector<Object> m_objects;
    // Views of the scalars' bytes, which stay where they are while the objects grow.
    std::unordered_map<std::string_view, std::uint64_t> m_scalars;
};
