#pragma once

#include <QString>

// The current locale's grouping and decimal separators, read once and kept for
// the life of the process.
class LocaleSeparators {
public:
    LocaleSeparators() = delete;

    [[nodiscard]] static const QString& groupingSeparator();
    [[nodiscard]] static const QString& decimalSeparator();
};
