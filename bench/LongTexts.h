#pragma once

#include <QString>

// Long texts as a user pastes or another program writes them.

// "1+2×3+4×…1" of about `bytes` bytes in UTF-8: to the engine one expression, to the line
// breaker one unbroken word.
inline QString longExpression(qsizetype bytes) {
    QString text;
    for (int operand = 0; bytes > 0; ++operand) {
        const QString part = QString::number(operand % 9 + 1) +
                             (operand % 2 == 0 ? QStringLiteral("+") : QStringLiteral("×"));
        text += part;
        bytes -= part.toUtf8().size();
    }
    return text + QStringLiteral("1");
}

// `characters` characters of words of two to nine letters between spaces, in one paragraph.
inline QString textInWords(qsizetype characters) {
    QString text;
    text.reserve(characters);
    for (int word = 0; text.size() < characters; ++word) {
        text += QString(2 + word % 8, QChar(u'a' + word % 26));
        text += QLatin1Char(' ');
    }
    text.truncate(characters);
    return text;
}

// `characters` characters without a space.
inline QString oneWord(qsizetype characters) {
    QString text;
    text.reserve(characters);
    while (text.size() < characters)
        text += QStringLiteral("notesword");
    text.truncate(characters);
    return text;
}
