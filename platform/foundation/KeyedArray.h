#pragma once

#include "KeyedCodable.h"

#include <QPointF>

#include <any>
#include <memory>
#include <vector>

class KeyedUnarchiver;

enum class ArrayMutability { Immutable, Mutable };

// The platform's array in a keyed archive: its elements' references under
// "NS.objects". Archived as an object it is of class NSArray (or NSMutableArray);
// its encodeWithCoder called on a fresh archiver codes it straight into the top level.
class KeyedArray final : public KeyedCodable {
public:
    explicit KeyedArray(std::vector<std::shared_ptr<const KeyedCodable>> elements,
                        ArrayMutability mutability = ArrayMutability::Mutable);

    [[nodiscard]] QStringList classChain() const override;
    void encodeWithCoder(KeyedArchiver& coder) const override;

    // Codes a list of points as this array of KeyedPoint objects would code itself,
    // without an object per point.
    static void encodePointsWithCoder(const std::vector<QPointF>& points, KeyedArchiver& coder);

    // Reads the elements of the object being decoded (or of the top level).
    [[nodiscard]] static std::any decode(KeyedUnarchiver& coder);

private:
    std::vector<std::shared_ptr<const KeyedCodable>> m_elements;
    ArrayMutability m_mutability;
};
