#pragma once

#include <QLocale>
#include <QString>

// The locale's grouping and decimal separators as the calculator uses them: read
// from the current locale on first use and kept for the life of the process, so the
// keys, the engine and the expression editor always agree.

// Drops the kept separators and keeps those of `locale` instead.
void cacheSeparatorsForLocale(const QLocale& locale);
// Drops the kept separators; the next use reads the current locale again.
void forgetCachedSeparators();
[[nodiscard]] QString currentGroupingSeparator();
[[nodiscard]] QString currentDecimalSeparator();
