/*
 * Reads the grouping and decimal separators from the given locale on each call.
 */
#include "LocaleSeparators.h"

LocaleSeparators LocaleSeparators::forLocale(const QLocale& locale) {
    return {locale.groupSeparator(), locale.decimalPoint()};
}
