#include "LeadingNumber.h"

#include <QLocale>

// Read by hand: the settings read the version at every read, and a regular expression's first
// use compiles it, which cost milliseconds of the launch.
float LeadingNumber::of(QStringView text) {
    qsizetype at = 0;
    const auto isDigit = [text](qsizetype i) {
        return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
    };
    while (at < text.size() && text[at].isSpace())
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-')))
        ++at;
    const qsizetype digits = at;
    while (isDigit(at))
        ++at;
    const bool whole = at > digits;
    if (at < text.size() && text[at] == QLatin1Char('.') && (whole || isDigit(at + 1))) {
        ++at;
        while (isDigit(at))
            ++at;
    }
    if (at == digits)
        return 0.0F;
    return QLocale::c().toFloat(text.mid(start, at - start));
}
