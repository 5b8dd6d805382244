/*
 * Cuts the organiser's seams into stitch segments once, in the constructor, then draws them two
 * ways into organiser-sized transparent images at 1x and 2x. seams() gives the rounded border and
 * the pocket lip as one path. The constructor flattens it into one polygon per subpath for
 * addStitches. drawShadow also strokes seams() whole for the groove. m_stitches is only read after
 * construction, so write may be called on any built instance.
 */
#include "StitchPainter.h"

#include "Organiser.h"
#include "ResourceWriter.h"

#include <QPainter>

namespace {

constexpr qreal StitchLength = 5.0;
constexpr qreal StitchGap = 3.2;

// Walks the seam once, cutting it into stitches and gaps.
void addStitches(const QPolygonF& seam, std::vector<QLineF>& stitches) {
    // The phase carries across the polygon's points but restarts for each polygon. It starts at
    // half a gap. On a 10-point segment a stitch starts at 1.6, ends at 6.6, and the next starts
    // at 9.8; the remaining 0.2 leaves untilChange = 4.8 for the next segment. A stitch still open
    // when the polygon ends is not added.
    bool inStitch = false;
    qreal untilChange = StitchGap / 2;
    QPointF stitchStart;
    for (int i = 1; i < seam.size(); ++i) {
        QPointF from = seam[i - 1];
        const QPointF to = seam[i];
        qreal left = QLineF(from, to).length();
        while (left >= untilChange) {
            // from moves up to each cut point, so the fraction is taken of what is left of the
            // segment; left is at least untilChange, which is positive, so there is no division by
            // zero.
            const QPointF point = from + (to - from) * (untilChange / left);
            if (inStitch)
                stitches.emplace_back(stitchStart, point);
            else
                stitchStart = point;
            inStitch = !inStitch;
            left -= untilChange;
            from = point;
            untilChange = inStitch ? StitchLength : StitchGap;
        }
        untilChange -= left;
    }
}

// A transparent organiser-sized image, painted in points.
template <typename Draw> QImage paintOrganiser(int scale, const Draw& draw) {
    // Only drawn pixels get alpha; everything else stays fully transparent.
    QImage image((Organiser::bounds().size() * scale).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    draw(painter);
    return image;
}

} // namespace

// The border and the lip each become a polygon, so each one starts with its own half gap.
StitchPainter::StitchPainter() {
    const QPainterPath all = seams();
    for (const QPolygonF& part : all.toSubpathPolygons())
        addStitches(part, m_stitches);
}

QPainterPath StitchPainter::seams() {
    QPainterPath border;
    const qreal inset = Organiser::StitchInset;
    const qreal radius = Organiser::CornerRadius - inset / 2;
    border.addRoundedRect(Organiser::bounds().adjusted(inset, inset, -inset, -inset), radius,
                          radius);
    QPainterPath lip;
    const QRectF pocket = Organiser::pocketRect();
    const qreal below = 9.0;
    // The lip follows pocketEdge, sampled every 2 points and set 9 points below it; the last
    // sample falls short of Width - inset when the span is not a multiple of 2.
    lip.moveTo(inset, pocket.top() + Organiser::pocketEdge(inset) + below);
    for (qreal x = inset + 2.0; x <= Organiser::Width - inset; x += 2.0)
        lip.lineTo(x, pocket.top() + Organiser::pocketEdge(x) + below);
    border.addPath(lip);
    return border;
}

void StitchPainter::drawThread(QPainter& painter) const {
    // Each stitch gets its body, then a thinner, lighter sheen 0.3 points higher.
    const QPen body(QColor(206, 206, 206), 1.9, Qt::SolidLine, Qt::RoundCap);
    const QPen sheen(QColor(240, 240, 240), 0.7, Qt::SolidLine, Qt::RoundCap);
    for (const QLineF& stitch : m_stitches) {
        painter.setPen(body);
        painter.drawLine(stitch);
        painter.setPen(sheen);
        painter.drawLine(stitch.translated(0, -0.3));
    }
}

void StitchPainter::drawShadow(QPainter& painter) const {
    // The groove the stitching presses into the leather.
    painter.setPen(QPen(QColor(0, 0, 0, 40), 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(seams());
    for (const QLineF& stitch : m_stitches) {
        // The thread's shadow falls down and to the right: a wide faint stroke, then a narrower
        // darker one for a soft edge, then dark dots at both ends for the needle holes.
        const QLineF cast = stitch.translated(0.4, 0.9);
        painter.setPen(QPen(QColor(0, 0, 0, 45), 3.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(cast);
        painter.setPen(QPen(QColor(0, 0, 0, 70), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(cast);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawEllipse(stitch.p1(), 1.0, 1.0);
        painter.drawEllipse(stitch.p2(), 1.0, 1.0);
    }
}

void StitchPainter::write(ResourceWriter& writer) const {
    // Both lambdas capture this, so both densities draw from the same m_stitches.
    const auto thread = [this](QPainter& painter) { drawThread(painter); };
    const auto shadow = [this](QPainter& painter) { drawShadow(painter); };
    writer.writeImages(QStringLiteral("leather-stitch-raw.png"), paintOrganiser(1, thread),
                       paintOrganiser(2, thread));
    writer.writeImages(QStringLiteral("leather-stitch-shadow.png"), paintOrganiser(1, shadow),
                       paintOrganiser(2, shadow));
}
