#include "PropertyList.h"

#include "BinaryPlistKeyCheck.h"
#include "PlistUid.h"
#include "PropertyValue.h"

#include <QDateTime>
#include <QTimeZone>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// Deeper nesting than this is taken as hostile input rather than real data.
constexpr int kMaxDepth = 512;

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Seconds between the Unix epoch and the property-list epoch (2001-01-01 UTC).
constexpr qint64 kPlistEpochOffset = 978307200;

plist_t toNode(const QVariant& value, int depth);

plist_t dictionaryNode(const QVariantMap& map, int depth) {
    PlistPtr dict(plist_new_dict());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        plist_t child = toNode(it.value(), depth + 1);
        if (!child) {
            return nullptr;
        }
        plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), child);
    }
    return dict.release();
}

plist_t arrayNode(const QVariantList& list, int depth) {
    PlistPtr array(plist_new_array());
    for (const QVariant& item : list) {
        plist_t child = toNode(item, depth + 1);
        if (!child) {
            return nullptr;
        }
        plist_array_append_item(array.get(), child);
    }
    return array.release();
}

plist_t toNode(const QVariant& value, int depth) {
    if (depth > kMaxDepth) {
        return nullptr;
    }
    const int id = value.metaType().id();
    if (id == QMetaType::Bool) {
        return plist_new_bool(value.toBool() ? 1 : 0);
    }
    if (PropertyValue::isInteger(value)) {
        const bool isUnsigned =
            id == QMetaType::ULongLong || id == QMetaType::ULong || id == QMetaType::UInt;
        return plist_new_uint(isUnsigned ? value.toULongLong()
                                         : static_cast<uint64_t>(value.toLongLong()));
    }
    if (id == QMetaType::Float || id == QMetaType::Double) {
        return plist_new_real(value.toDouble());
    }
    if (id == QMetaType::QString) {
        return plist_new_string(value.toString().toUtf8().constData());
    }
    if (id == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    if (id == QMetaType::QDateTime) {
        const qint64 ms = value.toDateTime().toMSecsSinceEpoch() - kPlistEpochOffset * 1000;
        const qint64 sec = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        return plist_new_date(int32_t(sec), int32_t((ms - sec * 1000) * 1000));
    }
    if (id == QMetaType::QVariantMap) {
        return dictionaryNode(value.toMap(), depth);
    }
    if (id == QMetaType::QVariantList || id == QMetaType::QStringList) {
        return arrayNode(value.toList(), depth);
    }
    if (id == QMetaType::fromType<PlistUid>().id()) {
        return plist_new_uid(value.value<PlistUid>().value);
    }
    return nullptr;
}

std::optional<QVariant> fromNode(plist_t node, int depth);

std::optional<QVariant> fromDictionary(plist_t node, int depth) {
    QVariantMap map;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    for (;;) {
        char* key = nullptr;
        plist_t child = nullptr;
        plist_dict_next_item(node, iter, &key, &child);
        if (!key) {
            break;
        }
        const QString name = QString::fromUtf8(key);
        std::free(key);
        auto value = child ? fromNode(child, depth + 1) : std::nullopt;
        if (!value) {
            std::free(iter);
            return std::nullopt;
        }
        map.insert(name, *value);
    }
    std::free(iter);
    return QVariant(map);
}

std::optional<QVariant> fromArray(plist_t node, int depth) {
    // The iterator walks the items once; asking for each item by index walks the
    // list from its start every time, which takes minutes for a large archive.
    QVariantList list;
    list.reserve(qsizetype(plist_array_get_size(node)));
    plist_array_iter iter = nullptr;
    plist_array_new_iter(node, &iter);
    for (;;) {
        plist_t child = nullptr;
        plist_array_next_item(node, iter, &child);
        if (!child) {
            break;
        }
        auto value = fromNode(child, depth + 1);
        if (!value) {
            std::free(iter);
            return std::nullopt;
        }
        list.append(*value);
    }
    std::free(iter);
    return QVariant(list);
}

QString stringValue(plist_t node) {
    // Not plist_get_string_val: it asserts on text with a NUL in it.
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return text ? QString::fromUtf8(text, qsizetype(length)) : QString();
}

std::optional<QVariant> fromNode(plist_t node, int depth) {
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
        return QVariant(stringValue(node));
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        QByteArray data(bytes, qsizetype(length));
        std::free(bytes);
        return QVariant(data);
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        plist_get_date_val(node, &sec, &usec);
        const qint64 ms = (qint64(sec) + kPlistEpochOffset) * 1000 + usec / 1000;
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()));
    }
    case PLIST_UID: {
        uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        return QVariant::fromValue(PlistUid{uid});
    }
    case PLIST_DICT:
        return fromDictionary(node, depth);
    case PLIST_ARRAY:
        return fromArray(node, depth);
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QByteArray> PropertyList::toBinary(const QVariant& root) {
    PlistPtr node(toNode(root, 0));
    if (!node) {
        return std::nullopt;
    }
    char* bytes = nullptr; // must be null on entry or libplist writes nothing
    uint32_t length = 0;
    plist_to_bin(node.get(), &bytes, &length);
    if (!bytes) {
        return std::nullopt;
    }
    QByteArray data(bytes, qsizetype(length));
    std::free(bytes);
    return data;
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
    if (BinaryPlistKeyCheck::hasKeyWithNul(data)) {
        return fail("a dictionary key holds a NUL character");
    }
    plist_t raw = nullptr;
    plist_from_bin(data.constData(), uint32_t(data.size()), &raw);
    PlistPtr node(raw);
    if (!node) {
        return fail("malformed binary property list");
    }
    auto tree = fromNode(node.get(), 0);
    if (!tree) {
        return fail("property list holds an unsupported or too deeply nested value");
    }
    return tree;
}

bool PropertyList::isPropertyListValue(const QVariant& value) {
    PlistPtr node(toNode(value, 0));
    return node != nullptr;
}
