#include "DisplayNumberFit.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

struct NumberParts {
    QString sign;
    QString body; // digits with grouping and decimal separators
    QString exponent;
};

std::optional<NumberParts> parse(const QString& text) {
    static const QRegularExpression number(QStringLiteral(
        "^([-\\x{2212}]?)([0-9][0-9.,'\\x{a0}\\x{202f}\\x{2019} ]*)(e[-+\\x{2212}]?[0-9]+)?$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return NumberParts{match.captured(1), match.captured(2), match.captured(3)};
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The head of `body` cut after `count` characters, without separators at its end.
QString headOf(const QString& body, qsizetype count) {
    QString head = body.left(std::max<qsizetype>(count, 1));
    while (head.size() > 1 && !isDigit(head.back()))
        head.chop(1);
    return head;
}

// The most characters of `body` that fit between `sign` and `tail` (at least one).
qsizetype longestHead(const NumberParts& parts, const QString& tail, const QFontMetricsF& metrics,
                      double width) {
    // No character is narrower than the point, which bounds the search on a huge entry.
    const double narrowest = std::max(1.0, metrics.horizontalAdvance(QLatin1Char('.')));
    qsizetype low = 1;
    qsizetype high = std::min<qsizetype>(parts.body.size(), qsizetype(width / narrowest) + 2);
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        const QString line = parts.sign + headOf(parts.body, middle) + tail;
        if (metrics.horizontalAdvance(line) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// "12,345.6" as "1.23456e4": only the digits, the first before the separator.
NumberParts withExponent(const NumberParts& parts, qsizetype wholeEnd,
                         const QString& decimalSeparator) {
    QString digits;
    for (QChar c : parts.body)
        if (isDigit(c))
            digits += c;
    qsizetype wholeDigits = 0;
    for (qsizetype i = 0; i < wholeEnd; ++i)
        wholeDigits += isDigit(parts.body[i]) ? 1 : 0;
    return {parts.sign, digits.left(1) + decimalSeparator + digits.mid(1),
            QStringLiteral("e%1").arg(wholeDigits - 1)};
}

} // namespace

QString DisplayNumberFit::fit(const QString& text, const QFontMetricsF& metrics, double width,
                              const QString& decimalSeparator) {
    // A text far longer than the line cannot fit; measuring it whole would be slow.
    if (text.size() < 4 * width && metrics.horizontalAdvance(text) <= width)
        return text;
    std::optional<NumberParts> parts = parse(text);
    if (!parts)
        return metrics.elidedText(text, Qt::ElideRight, width);
    const qsizetype decimal =
        decimalSeparator.isEmpty() ? -1 : parts->body.indexOf(decimalSeparator);
    const qsizetype wholeEnd = decimal < 0 ? parts->body.size() : decimal;
    QString tail = QString(ellipsis) + parts->exponent;
    qsizetype kept = longestHead(*parts, tail, metrics, width);
    if (kept < wholeEnd && parts->exponent.isEmpty()) {
        parts = withExponent(*parts, wholeEnd, decimalSeparator);
        tail = QString(ellipsis) + parts->exponent;
        kept = longestHead(*parts, tail, metrics, width);
    }
    if (kept >= parts->body.size())
        return parts->sign + parts->body + parts->exponent;
    return parts->sign + headOf(parts->body, kept) + tail;
}
