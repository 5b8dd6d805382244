#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Binary property lists ("bplist00") as QVariant trees, through libplist.
//
// Kinds: bool, integers (stored as 64-bit), float and double (a float is written
// in 4 bytes and reads back as a double), QString, QByteArray, QDateTime,
// QVariantMap (dictionary), QVariantList (array) and PlistUid.
class PropertyList {
public:
    PropertyList() = delete;

    // Deeper nesting than this is taken as hostile input rather than real data.
    static constexpr int kMaxDepth = 512;
    // Seconds between the Unix epoch and the property-list epoch (2001-01-01 UTC).
    static constexpr qint64 kEpochOffsetSeconds = 978307200;

    // None when the tree holds a value that has no property-list form.
    [[nodiscard]] static std::optional<QByteArray> toBinary(const QVariant& root);
    // None when the bytes are not a property list; `error` then says why.
    [[nodiscard]] static std::optional<QVariant> fromBinary(const QByteArray& data,
                                                            QString* error = nullptr);
    [[nodiscard]] static bool isPropertyListValue(const QVariant& value);
};
