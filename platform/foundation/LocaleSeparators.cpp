#include "LocaleSeparators.h"

#include <QLocale>

const QString& LocaleSeparators::groupingSeparator() {
    static const QString separator = QLocale().groupSeparator();
    return separator;
}

const QString& LocaleSeparators::decimalSeparator() {
    static const QString separator = QLocale().decimalPoint();
    return separator;
}
