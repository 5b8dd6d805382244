/*
 * Caches the grouping and decimal separators of one locale. The first read fills the cache from
 * the default locale, unless cacheSeparatorsForLocale ran first. Each later call replaces both
 * separators and logs them.
 */
#include "LocaleSeparatorCache.h"

#include "SystemLog.h"

#include <optional>

namespace {

struct Separators {
    QString grouping;
    QString decimal;
};

// A function-local static, so the cache comes into being on first use and stays empty until it is
// filled.
std::optional<Separators>& cached() {
    static std::optional<Separators> separators;
    return separators;
}

const Separators& separators() {
    if (!cached())
        cacheSeparatorsForLocale(QLocale());
    return *cached();
}

} // namespace

void cacheSeparatorsForLocale(const QLocale& locale) {
    cached().reset();
    Separators found{locale.groupSeparator(), locale.decimalPoint()};
    SystemLog::write("Grouping separator for locale [%@] is :[%@] UTF8: [%s]", locale.name(),
                     found.grouping, found.grouping.toUtf8());
    SystemLog::write("Decimal separator for locale [%@] is :[%@] UTF8: [%s]", locale.name(),
                     found.decimal, found.decimal.toUtf8());
    cached() = std::move(found);
}

QString currentGroupingSeparator() {
    return separators().grouping;
}

QString currentDecimalSeparator() {
    return separators().decimal;
}
