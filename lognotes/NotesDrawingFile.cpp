/*
 * Turns the point list into a keyed archive and back. Saving first closes an open stroke and then
 * encodes the list. Reading tries a fast reader for the plain form first, then falls back to the
 * general unarchiver, which checks that the top level is a list and that every element is a point.
 */
#include "NotesDrawingFile.h"

#include <KeyedArchiveError.h>
#include <KeyedArchiver.h>
#include <KeyedArray.h>
#include <KeyedPointListReader.h>
#include <KeyedUnarchiver.h>

#include <optional>

std::vector<QPointF> NotesDrawingFile::closedForSaving(std::vector<QPointF> points) {
    // Example: a list ending at (5, 7) gains (5, 7), (5, 7), (0, 0). An empty list, or one that
    // already ends in a break, comes back unchanged.
    if (!points.empty() && !isStrokeBreak(points.back())) {
        const QPointF last = points.back();
        points.insert(points.end(), {last, last, QPointF(0, 0)});
    }
    return points;
}

QByteArray NotesDrawingFile::encode(const std::vector<QPointF>& points) {
    KeyedArchiver coder;
    KeyedArray::encodePointsWithCoder(points, coder);
    return coder.encodedData();
}

std::vector<QPointF> NotesDrawingFile::decode(const QByteArray& bytes) {
    // The plain form, read without a tree of the archive; any other, and any damage, is
    // left to the general reader.
    if (std::optional<std::vector<QPointF>> points = KeyedPointListReader::read(bytes))
        return std::move(*points);
    KeyedUnarchiver coder(bytes);
    // Either key counts as a top-level list. With neither, the bytes are refused before any array
    // is decoded.
    if (!coder.containsValueForKey(QStringLiteral("NS.objects")) &&
        !coder.containsValueForKey(QStringLiteral("NS.object.0")))
        throw KeyedArchiveError("the top level holds no list of points");
    const KeyedUnarchiver::ObjectList objects = coder.decodeArrayOfObjects();
    coder.finishDecoding();
    std::vector<QPointF> points;
    points.reserve(objects.size());
    for (const std::any& object : objects) {
        // One element that is not a point fails the whole file rather than being skipped.
        const auto* point = std::any_cast<QPointF>(&object);
        if (!point)
            throw KeyedArchiveError("an element of the list is not a point");
        points.push_back(*point);
    }
    return points;
}
