#include "SystemVersion.h"

#include <QLocale>
#include <QRegularExpression>

void SystemVersion::setText(const QString& text) {
    storage() = text;
}

QString SystemVersion::text() {
    return storage();
}

float SystemVersion::number() {
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(storage());
    if (!match.hasMatch()) {
        return 0.0F;
    }
    return QLocale::c().toFloat(match.captured(0).trimmed());
}

bool SystemVersion::usesAppGroupSuite() {
    return number() >= 8.0F;
}

QString& SystemVersion::storage() {
    static QString version = QStringLiteral("9.0");
    return version;
}
