/*
 * Reads a list of points from a keyed archive's bytes through the property-list table, checking
 * each step. The root must have exactly the four archive keys and "$top" exactly "NS.objects".
 * Each element must be a UID to a three-key point dictionary, whose text and class description are
 * then followed. Every "$objects" entry reached is marked in m_used, and a list that leaves any
 * entry unreached is refused, so only archives made of nothing but the list take this path.
 */
#include "KeyedPointListReader.h"

#include "KeyedPoint.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kArchiveVersion = 100000;

// Text that reads the same through libplist and QString: ASCII without NUL (libplist ends
// a string at its first NUL).
bool isPlainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::optional<std::vector<QPointF>> KeyedPointListReader::read(QByteArrayView data) {
    // Only the binary format's header is accepted; any other form goes to the general reader.
    if (!data.startsWith("bplist00"))
        return std::nullopt;
    KeyedPointListReader reader(data);
    if (!reader.m_table.valid())
        return std::nullopt;
    return reader.points();
}

template <std::size_t N>
std::optional<std::array<std::uint64_t, N>> KeyedPointListReader::fields(std::uint64_t index,
                                                                         KeySet<N>& keys) const {
    const auto dictionary = m_table.contents(index);
    // 0xD is the binary property list's dictionary marker and 0xA its array's. A dictionary with
    // more or fewer keys than N is refused.
    if (!dictionary || dictionary->type != 0xD || dictionary->keys != N)
        return std::nullopt;
    std::array<std::uint64_t, N> values{};
    std::array<bool, N> found{};
    for (std::uint64_t k = 0; k < N; ++k) {
        // A dictionary's N key references come first, then its N value references.
        const auto key = m_table.reference(dictionary->start, k);
        const auto value = m_table.reference(dictionary->start, N + k);
        if (!key || !value)
            return std::nullopt;
        // known holds index + 1, so 0 means no key object yet. Once key object 12 has matched
        // "NS.pointval", known[1] is 13, and the next dictionary sharing that key object finds its
        // slot without comparing text.
        const auto known = std::find(keys.known.begin(), keys.known.end(), *key + 1);
        std::size_t slot = std::size_t(known - keys.known.begin());
        if (known == keys.known.end()) {
            slot = 0;
            while (slot < N && !isAsciiText(*key, keys.names[slot]))
                ++slot;
        }
        if (slot == N || found[slot])
            return std::nullopt; // an unknown or a repeated key
        keys.known[slot] = *key + 1;
        found[slot] = true;
        values[slot] = *value;
    }
    return values;
}

std::optional<std::vector<QPointF>> KeyedPointListReader::points() {
    if (!readArchive())
        return std::nullopt;
    std::vector<QPointF> points;
    points.reserve(std::size_t(m_list.total));
    // Any element that is not a UID to a readable point refuses the whole list.
    for (std::uint64_t i = 0; i < m_list.total; ++i) {
        const auto element = m_table.reference(m_list.start, i);
        const auto uid = element ? m_table.uid(*element) : std::nullopt;
        const auto object = uid ? entry(*uid) : std::nullopt;
        const auto point = object ? this->point(*object) : std::nullopt;
        if (!point)
            return std::nullopt;
        points.push_back(*point);
    }
    // An object the list does not need may be anything: the general reader judges it.
    if (std::find(m_used.begin(), m_used.end(), false) != m_used.end())
        return std::nullopt;
    return points;
}

bool KeyedPointListReader::readArchive() {
    KeySet<4> rootKeys{{"$archiver", "$version", "$objects", "$top"}};
    const auto root = fields(m_table.top(), rootKeys);
    // The archiver name and version must be the ones KeyedArchiver writes.
    if (!root || !isAsciiText((*root)[0], "NSKeyedArchiver") ||
        m_table.integer((*root)[1]) != kArchiveVersion)
        return false;
    const auto objects = m_table.contents((*root)[2]);
    KeySet<1> topKeys{{"NS.objects"}};
    const auto top = fields((*root)[3], topKeys);
    const auto list = top ? m_table.contents((*top)[0]) : std::nullopt;
    if (!objects || objects->type != 0xA || !list || list->type != 0xA || objects->total == 0)
        return false;
    m_objects = *objects;
    m_list = *list;
    m_used.assign(std::size_t(m_objects.total), false);
    // Entry 0, "$null", counts as used from the start, since entry never marks it.
    m_used[0] = true;
    const auto null = m_table.reference(m_objects.start, 0);
    return null && isAsciiText(*null, "$null");
}

std::optional<std::uint64_t> KeyedPointListReader::entry(std::uint64_t uid) {
    // 0 is nil, which is no point.
    if (uid == 0 || uid >= m_objects.total)
        return std::nullopt;
    m_used[std::size_t(uid)] = true;
    return m_table.reference(m_objects.start, uid);
}

std::optional<QPointF> KeyedPointListReader::point(std::uint64_t index) {
    const auto values = fields(index, m_pointKeys);
    // Kind 1 marks a point, as KeyedPoint::kPointKind does.
    if (!values || m_table.integer((*values)[0]) != 1u)
        return std::nullopt;
    const auto textUid = m_table.uid((*values)[1]);
    const auto text = textUid ? entry(*textUid) : std::nullopt;
    const auto bytes = text ? m_table.asciiString(*text) : std::nullopt;
    const auto classUid = m_table.uid((*values)[2]);
    const auto description = classUid ? entry(*classUid) : std::nullopt;
    if (!bytes || !isPlainAscii(*bytes) || !description || !isPointClass(*description))
        return std::nullopt;
    // Later points sharing this description skip isPointClass's checks. Only the last description
    // matched is remembered.
    m_pointClass = description;
    return KeyedPoint::parseAsciiPointText(*bytes);
}

bool KeyedPointListReader::isPointClass(std::uint64_t index) const {
    if (m_pointClass == index)
        return true;
    KeySet<2> keys{{"$classname", "$classes"}};
    const auto values = fields(index, keys);
    const auto chain = values ? m_table.contents((*values)[1]) : std::nullopt;
    // A description qualifies with "$classname" NSValue and a "$classes" array of plain ASCII
    // strings; the names in that array are not compared.
    if (!chain || chain->type != 0xA || !isAsciiText((*values)[0], "NSValue"))
        return false;
    for (std::uint64_t k = 0; k < chain->total; ++k) {
        const auto name = m_table.reference(chain->start, k);
        const auto text = name ? m_table.asciiString(*name) : std::nullopt;
        if (!text || !isPlainAscii(*text))
            return false;
    }
    return true;
}

bool KeyedPointListReader::isAsciiText(std::uint64_t index, std::string_view text) const {
    // When asciiString gives none, the comparison is false.
    return m_table.asciiString(index) == text;
}
