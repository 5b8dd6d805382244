#pragma once

#include <QLocale>
#include <QString>

// A locale's grouping and decimal separators, as the platform reports them. Callers that
// must agree for the life of the process keep the pair they read first.
struct LocaleSeparators {
    QString grouping;
    QString decimal;

    // The separators of `locale`, by default the user's current locale.
    [[nodiscard]] static LocaleSeparators forLocale(const QLocale& locale = QLocale());
};
