#pragma once

#include <QByteArray>
#include <QPointF>

#include <vector>

// The drawing file's bytes: a keyed archive whose top level is the list of points,
// each an NSValue, with (0, 0) as the stroke break.
class NotesDrawingFile {
public:
    NotesDrawingFile() = delete;

    // The list as it is stored: an open last stroke gets its last point twice more and
    // a break, so the file never ends inside a stroke.
    [[nodiscard]] static std::vector<QPointF> closedForSaving(std::vector<QPointF> points);
    // Encodes the list as given (close it first).
    [[nodiscard]] static QByteArray encode(const std::vector<QPointF>& points);
    // Throws KeyedArchiveError when the bytes are no archive, hold no list at the top
    // level, or hold anything but points in it.
    [[nodiscard]] static std::vector<QPointF> decode(const QByteArray& bytes);

    [[nodiscard]] static bool isStrokeBreak(const QPointF& point) {
        return point.x() == 0 && point.y() == 0;
    }
};
