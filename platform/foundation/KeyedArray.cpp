/*
 * Codes the platform's array: its elements' references go under "NS.objects", and its class chain
 * depends on its mutability. Lists of points go straight to the archiver's point path under the
 * same key, and decoding is left to the unarchiver's own array reading.
 */
#include "KeyedArray.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

namespace {

QString elementsKey() {
    return QStringLiteral("NS.objects");
}

} // namespace

KeyedArray::KeyedArray(std::vector<std::shared_ptr<const KeyedCodable>> elements,
                       ArrayMutability mutability)
    : m_elements(std::move(elements)), m_mutability(mutability) {}

QStringList KeyedArray::classChain() const {
    if (m_mutability == ArrayMutability::Mutable) {
        return {QStringLiteral("NSMutableArray"), QStringLiteral("NSArray"),
                QStringLiteral("NSObject")};
    }
    return {QStringLiteral("NSArray"), QStringLiteral("NSObject")};
}

// Raw pointers suffice here, because m_elements keeps each element alive while the archiver
// encodes it during this call.
void KeyedArray::encodeWithCoder(KeyedArchiver& coder) const {
    std::vector<const KeyedCodable*> elements;
    elements.reserve(m_elements.size());
    for (const auto& element : m_elements) {
        elements.push_back(element.get());
    }
    coder.encodeArrayOfObjectsForKey(elements, elementsKey());
}

void KeyedArray::encodePointsWithCoder(const std::vector<QPointF>& points, KeyedArchiver& coder) {
    coder.encodeArrayOfPointsForKey(points, elementsKey());
}

std::any KeyedArray::decode(KeyedUnarchiver& coder) {
    return coder.decodeArrayOfObjects();
}
