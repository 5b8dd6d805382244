#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Looks at the raw object table of a binary property list before libplist 2.2
// parses it, and names what would make that parse abort or run away:
//  - a dictionary key with a NUL character (libplist asserts);
//  - nesting deeper than `maxDepth` levels (libplist recurses once per level and
//    overflows the stack near 87 000, taking time quadratic in the depth before);
//  - a container that holds itself (endless recursion);
//  - shared references that expand to more than `maxNodes` nodes (libplist copies
//    every reference, so a few kilobytes can stand for billions of nodes).
// Anything it cannot make sense of is left to libplist's own checks.
class BinaryPlistCheck {
public:
    BinaryPlistCheck() = delete;

    // None when libplist may be given the bytes; else why not.
    [[nodiscard]] static std::optional<QString> problem(const QByteArray& data, int maxDepth,
                                                        std::uint64_t maxNodes);
};
