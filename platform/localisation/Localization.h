#pragma once

#include <QHash>
#include <QString>

// The app's localisation table. The English table is keyed by the English texts themselves
// and by setting key names; a text without an entry is shown as it is.
class Localization {
public:
    // The table's entry for the text, or the text itself when there is none.
    [[nodiscard]] static QString localizedString(const QString& key);

private:
    static const QHash<QString, QString>& table();
    static QHash<QString, QString> loadTable();
};
