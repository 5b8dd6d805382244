#pragma once

#include <QStringView>

// The decimal number a text starts with, as versions and configured sizes are written:
// spaces, a sign, digits with at most one point ("8.4.1" is 8.4, "  10.3 beta" is 10.3,
// ".5" is 0.5). Zero when the text starts with no number.
class LeadingNumber {
public:
    LeadingNumber() = delete;

    [[nodiscard]] static float of(QStringView text);
};
