#pragma once

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Writes a value tree in the binary property-list format ("bplist00"). Equal scalars
// (strings and keys above all) are written once and shared, as other writers do.
// The scalars' bytes go into one buffer and the containers' references into one list,
// looked up through an open-addressed table hashed on all the bytes: a keyed archive of
// a million points allocates no object per value and takes time in proportion to the tree.
class BinaryPlistWriter {
public:
    // None when the tree holds a value that has no property-list form or nests deeper
    // than `maxDepth`.
    [[nodiscard]] static std::optional<QByteArray> write(const QVariant& root, int maxDepth);

    // Or object by object, for an archiver that never builds the whole tree: each call
    // gives the new (or shared) object's index for the containers that refer to it.
    explicit BinaryPlistWriter(int maxDepth) : m_maxDepth(maxDepth) {}
    std::optional<std::uint64_t> add(const QVariant& value, int depth = 0);
    std::uint64_t addKey(const QString& key);
    // The same object as add(QString::fromLatin1(text)), without the QString.
    std::uint64_t addLatin1(std::string_view text);
    std::uint64_t addUid(std::uint64_t uid);
    std::uint64_t addArray(std::span<const std::uint64_t> items);
    // `keysAndValues` as key, value, key, value...
    std::uint64_t addDictionary(std::span<const std::uint64_t> keysAndValues);
    // Room for this many more objects, container references, bytes of scalars and
    // distinct scalars, so a large archive's lists do not grow (and copy) step by step.
    void reserve(std::size_t objects, std::size_t references, std::size_t scalarBytes,
                 std::size_t scalars);
    [[nodiscard]] QByteArray finish(std::uint64_t top) const;

private:
    // An object of the file: a scalar's bytes in m_scalarBytes, or a container's
    // references in m_references, from `start` for `size`.
    // Indices, references, offsets and sizes are kept in 32 bits, which halves the memory
    // a large archive touches; a list past them is refused (std::length_error).
    struct Object {
        std::uint32_t start = 0;
        std::uint32_t size = 0;
        std::uint8_t containerType = 0; // 0xA array, 0xD dictionary, 0 for a scalar
        [[nodiscard]] std::uint64_t count() const; // a container's entries
    };
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t index = 0; // the object's index + 1; 0 for an empty slot
    };

    std::uint64_t newObject(std::uint64_t start, std::uint64_t size, std::uint8_t containerType);
    std::optional<std::uint64_t> addContainer(const QVariant& value, int depth);
    bool addChildren(const QVariant& value, int depth, std::uint8_t& type);
    // Takes the references pending from `first` as the container's.
    std::uint64_t closeContainer(std::size_t first, std::uint8_t type);
    // Takes the scalar appended to m_scalarBytes from `start`, or drops it for an equal one.
    std::uint64_t shareScalar(qsizetype start);
    [[nodiscard]] std::string_view scalarView(const Object& object) const;
    [[nodiscard]] static QByteArray containerMarker(const Object& container);
    // The object's bytes in the file, and writing them there.
    [[nodiscard]] static std::uint64_t writtenSize(const Object& object, int referenceSize);
    char* writeObject(char* out, const Object& object, int referenceSize) const;
    void resizeSlots(std::size_t size);

    int m_maxDepth;
    std::vector<Object> m_objects;
    QByteArray m_scalarBytes;
    std::vector<std::uint32_t> m_references;
    // The references of the containers being written, innermost last.
    std::vector<std::uint64_t> m_pending;
    std::vector<Slot> m_slots;
    // Each reference's object index + 1, 0 for none yet.
    std::vector<std::uint32_t> m_uids;
    std::size_t m_scalarCount = 0;
};
