/*
 * Looks texts up in a JSON object read from a Qt resource, which is loaded into a static hash on
 * the first lookup. A key without an entry comes back unchanged.
 */
#include "Localization.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const char* const TablePath = ":/localisation/Localizable.json";
}

QString Localization::localizedString(const QString& key) {
    return table().value(key, key);
}

const QHash<QString, QString>& Localization::table() {
    // Loaded once per process: texts already handed out never change while the app runs.
    static const QHash<QString, QString> loaded = loadTable();
    return loaded;
}

QHash<QString, QString> Localization::loadTable() {
    QHash<QString, QString> entries;
    QFile file(QString::fromLatin1(TablePath));
    // If the resource cannot be opened, or its JSON does not parse, the table is empty and every
    // text shows as its key. Non-string values are skipped.
    if (!file.open(QIODevice::ReadOnly)) {
        return entries;
    }
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString()) {
            entries.insert(it.key(), it.value().toString());
        }
    }
    return entries;
}
