/*
 * Walks the object graph of a binary property list from its top object with an explicit stack. It
 * stops at the first self-holding container, NUL-bearing dictionary key, nesting past the depth
 * limit or expansion past the node limit. BinaryPlistTable supplies the bounds-checked reads.
 * TreeWalk keeps each object's state, height and expanded node count, so a shared container is
 * measured once and its totals are reused at every later reference. A table whose trailer cannot
 * be read yields no problem.
 */
#include "BinaryPlistCheck.h"

#include "BinaryPlistTable.h"

#include <algorithm>
#include <vector>

namespace {

using Contents = BinaryPlistTable::Contents;

// A depth-first walk of the tree libplist would build, without recursion. Each
// container is walked once: its height and expanded size are kept for every
// further reference to it.
class TreeWalk {
public:
    // The per-object vectors are indexed by object index; every index entered comes from top() or
    // reference(), and both are below the count.
    TreeWalk(const BinaryPlistTable& table, int maxDepth, std::uint64_t maxNodes)
        : m_table(table), m_maxDepth(std::uint64_t(maxDepth)), m_maxNodes(maxNodes),
          m_state(table.count(), State::New), m_height(table.count(), 0),
          m_nodes(table.count(), 0) {}

    // Each pass either closes the innermost frame, once all its references are seen, or enters its
    // next child. The loop ends when the top container closes or a problem is found.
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
            // `next` advances even when the reference names nothing, so a dangling reference is
            // skipped rather than retried.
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
    // Open means on the stack right now, so meeting it again is a cycle; Done means its height and
    // node count are stored.
    enum class State : std::uint8_t { New, Open, Done };

    // `height` is the deepest level reached below this container so far; `nodes` starts at 1 for
    // the container itself.
    struct Frame {
        std::uint64_t index;
        Contents contents;
        std::uint64_t next = 0;
        std::uint64_t height = 0;
        std::uint64_t nodes = 1;
    };

    // Takes in the object `index` met at the current depth.
    [[nodiscard]] std::optional<QString> enter(std::uint64_t index) {
        // Depth is the number of open containers: 0 for the top object, 1 for its children.
        const std::uint64_t depth = m_stack.size();
        if (m_state[index] == State::Open) {
            return QStringLiteral("a container holds itself");
        }
        // A finished container is not walked again: its stored totals are added at this reference,
        // which is how expansion through shared references is measured.
        if (m_state[index] == State::Done) {
            return addToParent(m_height[index], m_nodes[index], depth);
        }
        const auto contents = m_table.contents(index);
        // A non-container counts as one node of height 0.
        if (!contents) {
            return addToParent(0, 1, depth);
        }
        // Checked before the push, so the stack never holds more than maxDepth + 1 frames.
        if (depth > m_maxDepth) {
            return tooDeep();
        }
        // Only the first `keys` references are keys; a key that names nothing or is not a string
        // passes.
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
        // Copied before pop_back, which would leave a reference dangling.
        const Frame done = m_stack.back();
        m_stack.pop_back();
        m_state[done.index] = State::Done;
        // The height is at most maxDepth, an int, so it fits in 32 bits.
        m_height[done.index] = static_cast<std::uint32_t>(done.height);
        m_nodes[done.index] = done.nodes;
        return addToParent(done.height, done.nodes, m_stack.size());
    }

    // Counts a finished subtree, found at `depth`, into the container open above it.
    [[nodiscard]] std::optional<QString> addToParent(std::uint64_t height, std::uint64_t nodes,
                                                     std::uint64_t depth) {
        // A subtree of height h met at depth d reaches level d + h. For example, with maxDepth 2,
        // an array holding an array holding a string, met at depth 1, reaches 1 + 2 = 3 and is
        // refused.
        if (depth + height > m_maxDepth) {
            return tooDeep();
        }
        if (m_stack.empty()) {
            return std::nullopt;
        }
        Frame& parent = m_stack.back();
        parent.height = std::max(parent.height, height + 1);
        // Clamping a shared subtree's count to maxNodes bounds each addition; any total past
        // maxNodes is refused at once.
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

    const BinaryPlistTable& m_table;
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
    const BinaryPlistTable table(data);
    if (!table.valid()) {
        return std::nullopt;
    }
    return TreeWalk(table, maxDepth, maxNodes).run();
}
