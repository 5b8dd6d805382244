/*
 * Keeps the system version text in one function-local static, so every call reads and writes the
 * same string; number and usesAppGroupSuite derive from it.
 */
#include "SystemVersion.h"

#include <LeadingNumber.h>

void SystemVersion::setText(const QString& text) {
    storage() = text;
}

QString SystemVersion::text() {
    return storage();
}

float SystemVersion::number() {
    return LeadingNumber::of(storage());
}

bool SystemVersion::usesAppGroupSuite() {
    return number() >= 8.0F;
}

QString& SystemVersion::storage() {
    static QString version = QStringLiteral("9.0");
    return version;
}
