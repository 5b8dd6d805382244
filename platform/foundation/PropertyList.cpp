#include "PropertyList.h"

#include "BinaryPlistCheck.h"
#include "BinaryPlistTable.h"
#include "BinaryPlistWriter.h"
#include "PlistUid.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QTimeZone>

#include <plist/plist.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

constexpr int kMaxDepth = PropertyList::kMaxDepth;

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Dates further than this from 2001 (about 3 million years) are not taken as dates.
constexpr double kMaxDateSeconds = 1e14;

// libplist 2.2 passes a date's seconds through int32_t, which only holds 1932-2069.
// Its binary form keeps the full double, so a date is read through a binary list of
// that one date: marker 0x33 and the big-endian double at offset 8.
constexpr qsizetype kDateAt = 8;

std::optional<double> dateSeconds(plist_t node) {
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    std::optional<double> seconds;
    if (bytes && length >= kDateAt + 9 && quint8(bytes[kDateAt]) == 0x33) {
        quint64 bits = 0;
        for (qsizetype i = 1; i <= 8; ++i) {
            bits = (bits << 8) | quint8(bytes[kDateAt + i]);
        }
        seconds = std::bit_cast<double>(bits);
    }
    std::free(bytes);
    return seconds;
}

std::optional<QVariant> dateValue(plist_t node) {
    const auto seconds = dateSeconds(node);
    if (!seconds || !std::isfinite(*seconds) || std::abs(*seconds) > kMaxDateSeconds) {
        return std::nullopt;
    }
    const qint64 ms = std::llround(*seconds * 1000.0) + PropertyList::kEpochOffsetSeconds * 1000;
    return QVariant(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()));
}

// A node with the index of the object it was read from, when that is known: libplist
// ends an ASCII string at its first NUL, so strings are taken from the bytes themselves.
struct Source {
    const BinaryPlistTable& table;
    std::optional<std::uint64_t> index;

    // The object the `k`th child was read from, when the node has as many children as
    // the object holds references.
    [[nodiscard]] Source child(std::uint64_t children, std::uint64_t k) const {
        const auto contents = index ? table.contents(*index) : std::nullopt;
        if (!contents || contents->total != children)
            return {table, std::nullopt};
        return {table, table.reference(contents->start, k)};
    }
};

std::optional<QVariant> fromNode(plist_t node, const Source& source, int depth);

std::optional<QVariant> fromDictionary(plist_t node, const Source& source, int depth) {
    const std::uint64_t size = plist_dict_get_size(node);
    QVariantMap map;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    for (std::uint64_t k = 0;; ++k) {
        char* key = nullptr;
        plist_t child = nullptr;
        plist_dict_next_item(node, iter, &key, &child);
        if (!key) {
            break;
        }
        const QString name = QString::fromUtf8(key);
        std::free(key);
        // The values' references follow the keys'.
        auto value =
            child ? fromNode(child, source.child(2 * size, size + k), depth + 1) : std::nullopt;
        if (!value) {
            std::free(iter);
            return std::nullopt;
        }
        map.insert(name, *value);
    }
    std::free(iter);
    return QVariant(map);
}

std::optional<QVariant> fromArray(plist_t node, const Source& source, int depth) {
    // Through the iterator: plist_array_get_item walks the list from the start
    // each time, which makes reading a long array quadratic.
    const std::uint64_t size = plist_array_get_size(node);
    QVariantList list;
    list.reserve(qsizetype(size));
    plist_array_iter iter = nullptr;
    plist_array_new_iter(node, &iter);
    for (std::uint64_t k = 0;; ++k) {
        plist_t child = nullptr;
        plist_array_next_item(node, iter, &child);
        if (!child) {
            break;
        }
        auto value = fromNode(child, source.child(size, k), depth + 1);
        if (!value) {
            std::free(iter);
            return std::nullopt;
        }
        list.append(*value);
    }
    std::free(iter);
    return QVariant(list);
}

QString fromUtf8(QByteArrayView bytes) {
    // A leading U+FEFF is part of the text, not a byte-order mark to drop.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString stringValue(plist_t node, const Source& source) {
    if (source.index) {
        if (const auto ascii = source.table.asciiString(*source.index))
            return fromUtf8(QByteArrayView(ascii->data(), qsizetype(ascii->size())));
        if (const auto utf16 = source.table.utf16String(*source.index))
            return *utf16;
    }
    // Not plist_get_string_val: it asserts on text with a NUL in it.
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text)
        return {};
    return fromUtf8(QByteArrayView(text, qsizetype(length)));
}

std::optional<QVariant> fromNode(plist_t node, const Source& source, int depth) {
    if (depth > kMaxDepth) {
        return std::nullopt;
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return QVariant(flag != 0);
    }
    case PLIST_UINT: {
        uint64_t number = 0;
        plist_get_uint_val(node, &number);
        return QVariant(static_cast<qint64>(number));
    }
    case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(node, &number);
        return QVariant(number);
    }
    case PLIST_STRING:
        return QVariant(stringValue(node, source));
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        QByteArray data(bytes, qsizetype(length));
        std::free(bytes);
        return QVariant(data);
    }
    case PLIST_DATE:
        return dateValue(node);
    case PLIST_UID: {
        uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        return QVariant::fromValue(PlistUid{uid});
    }
    case PLIST_DICT:
        return fromDictionary(node, source, depth);
    case PLIST_ARRAY:
        return fromArray(node, source, depth);
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QByteArray> PropertyList::toBinary(const QVariant& root) {
    return BinaryPlistWriter::write(root, kMaxDepth);
}

std::optional<QVariant> PropertyList::fromBinary(const QByteArray& data, QString* error) {
    const auto fail = [error](const char* why) -> std::optional<QVariant> {
        if (error) {
            *error = QString::fromUtf8(why);
        }
        return std::nullopt;
    };
    if (data.size() < 8 || !data.startsWith("bplist00")) {
        return fail("not a binary property list");
    }
    if (data.size() > qsizetype(std::numeric_limits<uint32_t>::max())) {
        return fail("property list too large");
    }
    // A tree made by a writer that shares only scalars has at most one value per
    // byte; far more can only come from shared containers.
    const auto maxNodes = std::uint64_t(data.size()) * 4 + 4096;
    if (const auto problem = BinaryPlistCheck::problem(data, kMaxDepth, maxNodes)) {
        if (error) {
            *error = *problem;
        }
        return std::nullopt;
    }
    plist_t raw = nullptr;
    plist_from_bin(data.constData(), uint32_t(data.size()), &raw);
    PlistPtr node(raw);
    if (!node) {
        return fail("malformed binary property list");
    }
    const BinaryPlistTable table(data);
    auto tree = fromNode(node.get(), Source{table, table.valid() ? std::optional(table.top()) : std::nullopt}, 0);
    if (!tree) {
        return fail("property list holds an unsupported or too deeply nested value");
    }
    return tree;
}

bool PropertyList::isPropertyListValue(const QVariant& value) {
    return toBinary(value).has_value();
}
