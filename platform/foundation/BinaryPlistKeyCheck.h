#pragma once

#include <QByteArray>

// libplist 2.2 aborts (an assertion) when a dictionary key of a binary property
// list contains a NUL character. This looks at the raw object table first so such
// input can be refused instead. Anything it cannot make sense of is left to
// libplist's own checks.
class BinaryPlistKeyCheck {
public:
    BinaryPlistKeyCheck() = delete;

    [[nodiscard]] static bool hasKeyWithNul(const QByteArray& data);
};
