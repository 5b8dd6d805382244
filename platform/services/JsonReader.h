#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

// Turns the bytes of a JSON document into a dictionary. Objects become
// QVariantMap, arrays QVariantList, integers that fit in 64 bits qlonglong,
// other numbers double, null a QVariant holding nullptr.
class JsonReader {
public:
    struct Result {
        std::optional<QVariantMap> dictionary;
        // Says what was wrong when there is no dictionary; empty otherwise.
        QString errorDescription;
    };

    JsonReader() = delete;

    // Anything but one well-formed JSON object in UTF-8 gives no dictionary.
    [[nodiscard]] static Result dictionaryFromData(const QByteArray& data);
};
