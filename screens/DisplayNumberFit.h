#pragma once

#include <QFontMetricsF>
#include <QString>

// Shortens a number too wide for its line without changing what it says: trailing
// digits give way to "…", never the sign or the exponent. A whole part too long to
// show is written with an exponent, so the size of the number stays visible.
class DisplayNumberFit {
public:
    DisplayNumberFit() = delete;

    // The text itself when it fits; a text that is not a number is elided at its end.
    [[nodiscard]] static QString fit(const QString& text, const QFontMetricsF& metrics,
                                     double width, const QString& decimalSeparator);

    static constexpr QChar ellipsis = QChar(0x2026);
};
