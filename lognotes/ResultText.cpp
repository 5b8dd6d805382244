/*
 * Strips the "=" and space decoration from both ends of a result text, then compares what remains
 * with the localised form of each engine error text.
 */
#include "ResultText.h"

#include "Localization.h"

#include <array>

QString ResultText::trimmed(const QString& text) {
    const auto decoration = [](QChar c) { return c == QLatin1Char('=') || c == QLatin1Char(' '); };
    qsizetype first = 0;
    qsizetype last = text.size();
    // Both ends are scanned inward, so "= 42 =" gives "42" and a text that is only decoration
    // gives an empty string.
    while (first < last && decoration(text[first]))
        ++first;
    while (last > first && decoration(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

bool ResultText::isValidResult(const QString& text) {
    const QString rest = trimmed(text);
    static const std::array<const char*, 4> errors = {"Invalid Equation", "Undefined",
                                                      "Mismatched Parenthesis", "Not A Number"};
    for (const char* error : errors)
        if (rest == Localization::localizedString(QString::fromLatin1(error)))
            return false;
    return true;
}
