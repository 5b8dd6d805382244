/*
 * Parses the bytes with QJsonDocument and returns either the top-level object as a map with an
 * empty error text, or no dictionary with a description.
 */
#include "JsonReader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

JsonReader::Result JsonReader::dictionaryFromData(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        return {std::nullopt, QStringLiteral("The data is not valid JSON: %1 at byte %2.")
                                  .arg(error.errorString())
                                  .arg(error.offset)};
    }
    // Well-formed arrays or scalars parse without error but are rejected here.
    if (!document.isObject()) {
        return {std::nullopt, QStringLiteral("The JSON text is not an object.")};
    }
    return {document.object().toVariantMap(), QString()};
}
