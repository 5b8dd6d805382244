#include "BinaryPlistCheck.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kTrailerSize = 32;

// The contents of a container object: `total` references from `start`, of which
// the first `keys` are dictionary keys.
struct Contents {
    std::uint64_t start = 0;
    std::uint64_t total = 0;
    std::uint64_t keys = 0;
};

// Read access to the objects of a binary property list, every read bounds-checked.
class ObjectTable {
public:
    explicit ObjectTable(const QByteArray& data)
        : m_bytes(reinterpret_cast<const std::uint8_t*>(data.constData())),
          m_size(std::size_t(data.size())) {
        if (m_size < 8 + kTrailerSize) {
            return;
        }
        const std::size_t trailer = m_size - kTrailerSize;
        m_offsetSize = m_bytes[trailer + 6];
        m_refSize = m_bytes[trailer + 7];
        const auto count = read(trailer + 8, 8);
        const auto top = read(trailer + 16, 8);
        const auto table = read(trailer + 24, 8);
        m_valid = count && top && table && m_offsetSize >= 1 && m_offsetSize <= 8 &&
                  m_refSize >= 1 && m_refSize <= 8 && *count <= trailer && *table <= trailer &&
                  *count * m_offsetSize <= trailer - *table && *top < *count;
        if (m_valid) {
            m_count = *count;
            m_top = *top;
            m_table = *table;
        }
    }

    [[nodiscard]] bool valid() const { return m_valid; }
    [[nodiscard]] std::uint64_t count() const { return m_count; }
    [[nodiscard]] std::uint64_t top() const { return m_top; }

    // The index the `k`th reference from `start` names, if it names an object.
    [[nodiscard]] std::optional<std::uint64_t> reference(std::uint64_t start,
                                                         std::uint64_t k) const {
        const auto index = read(start + k * m_refSize, m_refSize);
        return index && *index < m_count ? index : std::nullopt;
    }

    // None for an object that holds no references (or cannot be read).
    [[nodiscard]] std::optional<Contents> contents(std::uint64_t index) const {
        const auto offset = objectOffset(index);
        if (!offset) {
            return std::nullopt;
        }
        const std::uint8_t kind = m_bytes[*offset] >> 4;
        if (kind != 0xA && kind != 0xB && kind != 0xC && kind != 0xD) {
            return std::nullopt;
        }
        const auto length = lengthAt(*offset);
        if (!length || length->first > m_size) {
            return std::nullopt;
        }
        const auto [count, start] = *length;
        const std::uint64_t keys = kind == 0xD ? count : 0;
        if (start > m_size || (count + keys) * m_refSize > m_size - start) {
            return std::nullopt; // runs past the end: libplist refuses it
        }
        return Contents{start, count + keys, keys};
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
        const std::uint64_t unit = kind == 0x5 ? 1 : 2;
        const auto [count, start] = *length;
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto character = read(start + i * unit, std::size_t(unit));
            if (!character) {
                return false;
            }
            if (*character == 0) {
                return true;
            }
        }
        return false;
    }

private:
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
        const auto offset = read(m_table + index * m_offsetSize, m_offsetSize);
        return offset && *offset < m_size ? offset : std::nullopt;
    }

    // Element count of the object at `offset` and where its contents start.
    [[nodiscard]] std::optional<std::pair<std::uint64_t, std::uint64_t>>
    lengthAt(std::uint64_t offset) const {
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

    const std::uint8_t* m_bytes;
    std::size_t m_size;
    bool m_valid = false;
    std::size_t m_offsetSize = 0;
    std::size_t m_refSize = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_top = 0;
    std::uint64_t m_table = 0;
};

// A depth-first walk of the tree libplist would build, without recursion. Each
// container is walked once: its height and expanded size are kept for every
// further reference to it.
class TreeWalk {
public:
    TreeWalk(const ObjectTable& table, int maxDepth, std::uint64_t maxNodes)
        : m_table(table), m_maxDepth(std::uint64_t(maxDepth)), m_maxNodes(maxNodes),
          m_state(table.count(), State::New), m_height(table.count(), 0),
          m_nodes(table.count(), 0) {}

    [[nodiscard]] std::optional<QString> run() {
        if (auto refused = enter(m_table.top())) {
            return refused;
        }
        while (!m_stack.empty()) {
            Frame& frame = m_stack.back();
            if (frame.next == frame.contents.total) {
                if (auto refused = leave()) {
                    return refused;
                }
                continue;
            }
            const auto child = m_table.reference(frame.contents.start, frame.next++);
            if (child) { // a dangling reference is libplist's to refuse
                if (auto refused = enter(*child)) {
                    return refused;
                }
            }
        }
        return std::nullopt;
    }

private:
    enum class State : std::uint8_t { New, Open, Done };

    struct Frame {
        std::uint64_t index;
        Contents contents;
        std::uint64_t next = 0;
        std::uint64_t height = 0;
        std::uint64_t nodes = 1;
    };

    // Takes in the object `index` met at the current depth.
    [[nodiscard]] std::optional<QString> enter(std::uint64_t index) {
        const std::uint64_t depth = m_stack.size();
        if (m_state[index] == State::Open) {
            return QStringLiteral("a container holds itself");
        }
        if (m_state[index] == State::Done) {
            return addToParent(m_height[index], m_nodes[index], depth);
        }
        const auto contents = m_table.contents(index);
        if (!contents) {
            return addToParent(0, 1, depth);
        }
        if (depth > m_maxDepth) {
            return tooDeep();
        }
        for (std::uint64_t k = 0; k < contents->keys; ++k) {
            const auto key = m_table.reference(contents->start, k);
            if (key && m_table.stringHasNul(*key)) {
                return QStringLiteral("a dictionary key holds a NUL character");
            }
        }
        m_state[index] = State::Open;
        m_stack.push_back(Frame{index, *contents});
        return std::nullopt;
    }

    // Closes the innermost container.
    [[nodiscard]] std::optional<QString> leave() {
        const Frame done = m_stack.back();
        m_stack.pop_back();
        m_state[done.index] = State::Done;
        m_height[done.index] = static_cast<std::uint32_t>(done.height);
        m_nodes[done.index] = done.nodes;
        return addToParent(done.height, done.nodes, m_stack.size());
    }

    // Counts a finished subtree, found at `depth`, into the container open above it.
    [[nodiscard]] std::optional<QString> addToParent(std::uint64_t height, std::uint64_t nodes,
                                                     std::uint64_t depth) {
        if (depth + height > m_maxDepth) {
            return tooDeep();
        }
        if (m_stack.empty()) {
            return std::nullopt;
        }
        Frame& parent = m_stack.back();
        parent.height = std::max(parent.height, height + 1);
        parent.nodes += std::min(nodes, m_maxNodes);
        if (parent.nodes > m_maxNodes) {
            return QStringLiteral("shared references expand to more than %1 values")
                .arg(m_maxNodes);
        }
        return std::nullopt;
    }

    [[nodiscard]] QString tooDeep() const {
        return QStringLiteral("nested deeper than %1 levels").arg(m_maxDepth);
    }

    const ObjectTable& m_table;
    std::uint64_t m_maxDepth;
    std::uint64_t m_maxNodes;
    std::vector<State> m_state;
    std::vector<std::uint32_t> m_height;
    std::vector<std::uint64_t> m_nodes;
    std::vector<Frame> m_stack;
};

} // namespace

std::optional<QString> BinaryPlistCheck::problem(const QByteArray& data, int maxDepth,
                                                 std::uint64_t maxNodes) {
    const ObjectTable table(data);
    if (!table.valid()) {
        return std::nullopt;
    }
    return TreeWalk(table, maxDepth, maxNodes).run();
}
