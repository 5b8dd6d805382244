#pragma once

#include <QMetaType>

#include <cstdint>

// A reference inside a keyed archive: an index into its object table, carried
// in a QVariant property-list tree.
struct PlistUid {
    std::uint64_t value = 0;
    friend bool operator==(const PlistUid&, const PlistUid&) = default;
};

Q_DECLARE_METATYPE(PlistUid)
