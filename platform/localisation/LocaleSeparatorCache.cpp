/*
 * Keeps one process-wide copy of the separators in a function-local static. separators() fills it
 * from the default QLocale when it is empty, and both accessors read it. cacheSeparatorsForLocale
 * logs the separators it finds before storing them. forgetCachedSeparators empties the cache so
 * the next read loads it again.
 */
#include "LocaleSeparatorCache.h"

#include "LocaleSeparators.h"
#include "SystemLog.h"

#include <optional>

namespace {

std::optional<LocaleSeparators>& cached() {
    static std::optional<LocaleSeparators> separators;
    return separators;
}

const LocaleSeparators& separators() {
    if (!cached())
        cacheSeparatorsForLocale(QLocale());
    return *cached();
}

} // namespace

void cacheSeparatorsForLocale(const QLocale& locale) {
    cached().reset();
    LocaleSeparators found = LocaleSeparators::forLocale(locale);
    SystemLog::write("Grouping separator for locale [%@] is :[%@] UTF8: [%s]", locale.name(),
                     found.grouping, found.grouping.toUtf8());
    SystemLog::write("Decimal separator for locale [%@] is :[%@] UTF8: [%s]", locale.name(),
                     found.decimal, found.decimal.toUtf8());
    cached() = std::move(found);
}

void forgetCachedSeparators() {
    cached().reset();
}

QString currentGroupingSeparator() {
    return separators().grouping;
}

QString currentDecimalSeparator() {
    return separators().decimal;
}
