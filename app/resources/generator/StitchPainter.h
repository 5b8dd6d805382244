#pragma once

#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <vector>

class QPainter;
class ResourceWriter;

// The organiser's stitching: a dashed thread line around the leather and
// along the pocket's lip ("leather-stitch-raw.png", grey with alpha, to be
// recoloured), and the dark shadow the thread and its holes cast
// ("leather-stitch-shadow.png", shown at the stitching opacity).
class StitchPainter {
public:
    StitchPainter();

    void write(ResourceWriter& writer) const;

private:
    [[nodiscard]] static QPainterPath seams();
    void drawThread(QPainter& painter) const;
    void drawShadow(QPainter& painter) const;

    std::vector<QLineF> m_stitches;
};
