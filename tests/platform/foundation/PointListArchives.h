#pragma once

#include "KeyedArchiveError.h"
#include "KeyedArchiver.h"
#include "KeyedArray.h"
#include "KeyedPoint.h"
#include "KeyedUnarchiver.h"

#include <QPointF>

#include <memory>
#include <vector>

// A list of points archived the general way, one KeyedPoint object each.
inline QByteArray archiveOfPointObjects(const std::vector<QPointF>& points) {
    std::vector<std::shared_ptr<const KeyedCodable>> elements;
    for (const QPointF& point : points)
        elements.push_back(std::make_shared<KeyedPoint>(point));
    KeyedArchiver coder;
    KeyedArray(std::move(elements)).encodeWithCoder(coder);
    return coder.encodedData();
}

// What the general reader makes of the bytes: the top level's list, each element a point.
inline std::vector<QPointF> generalRead(const QByteArray& bytes) {
    KeyedUnarchiver coder(bytes);
    std::vector<QPointF> points;
    for (const std::any& element : coder.decodeArrayOfObjects()) {
        const auto* point = std::any_cast<QPointF>(&element);
        if (!point)
            throw KeyedArchiveError("not a point");
        points.push_back(*point);
    }
    coder.finishDecoding();
    return points;
}
