#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <vector>

// Writes binary property lists object by object, for files no writer of ours would
// make: deep nesting, shared containers, cycles. References and offsets take 4 bytes.
class PlistBuilder {
public:
    using Ref = std::uint32_t;

    Ref add(const QByteArray& object) {
        m_offsets.push_back(std::uint32_t(m_body.size()));
        m_body.append(object);
        return Ref(m_offsets.size() - 1);
    }
    // Room for an object whose contents are set later (to refer forward or to itself).
    Ref reserve() {
        m_offsets.push_back(0);
        return Ref(m_offsets.size() - 1);
    }
    void fill(Ref slot, const QByteArray& object) {
        m_offsets[slot] = std::uint32_t(m_body.size());
        m_body.append(object);
    }

    static QByteArray ascii(const QByteArray& text) { return marker(0x50, text.size()) + text; }
    static QByteArray integer(std::int64_t value) { return QByteArray(1, '\x13') + be(value, 8); }
    static QByteArray uid(std::uint32_t value) { return QByteArray(1, '\x83') + be(value, 4); }
    static QByteArray date(double seconds) {
        return QByteArray(1, '\x33') + be(std::bit_cast<std::uint64_t>(seconds), 8);
    }
    static QByteArray array(const std::vector<Ref>& items) {
        return marker(0xA0, qsizetype(items.size())) + refs(items);
    }
    static QByteArray dictionary(const std::vector<Ref>& keys, const std::vector<Ref>& values) {
        return marker(0xD0, qsizetype(keys.size())) + refs(keys) + refs(values);
    }

    [[nodiscard]] QByteArray finish(Ref top) const {
        QByteArray bytes = "bplist00" + m_body;
        const auto table = std::uint64_t(bytes.size());
        for (const std::uint32_t offset : m_offsets) {
            bytes.append(be(offset + 8, 4));
        }
        bytes.append(QByteArray(6, '\0'));
        bytes.append(char(4)); // offset size
        bytes.append(char(4)); // reference size
        bytes.append(be(m_offsets.size(), 8));
        bytes.append(be(top, 8));
        bytes.append(be(table, 8));
        return bytes;
    }

private:
    static QByteArray be(std::uint64_t value, int width) {
        QByteArray out;
        for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
            out.append(char((value >> shift) & 0xFF));
        }
        return out;
    }
    static QByteArray marker(int kind, qsizetype count) {
        if (count < 15) {
            return QByteArray(1, char(kind | int(count)));
        }
        return QByteArray(1, char(kind | 0x0F)) + QByteArray(1, '\x13') + be(count, 8);
    }
    static QByteArray refs(const std::vector<Ref>& items) {
        QByteArray out;
        for (const Ref item : items) {
            out.append(be(item, 4));
        }
        return out;
    }

    QByteArray m_body;
    std::vector<std::uint32_t> m_offsets;
};

// `levels` containers, each holding the next, arrays and dictionaries in turn,
// under the key "deep" of a top-level dictionary.
inline QByteArray deeplyNestedPlist(int levels) {
    PlistBuilder plist;
    const auto key = plist.add(PlistBuilder::ascii("deep"));
    const auto top = plist.reserve();
    auto inner = plist.add(PlistBuilder::array({}));
    for (int level = 1; level < levels; ++level) {
        inner = plist.add(level % 2 ? PlistBuilder::dictionary({key}, {inner})
                                    : PlistBuilder::array({inner}));
    }
    plist.fill(top, PlistBuilder::dictionary({key}, {inner}));
    return plist.finish(top);
}
