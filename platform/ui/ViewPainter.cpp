#include "ViewPainter.h"

#include "DeviceImageCache.h"
#include "View.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <optional>

namespace ui {
namespace {

QTransform toSuperview(const LayerState& s) {
    const QPointF anchor(s.bounds.x() + s.anchorPoint.x() * s.bounds.width(),
                         s.bounds.y() + s.anchorPoint.y() * s.bounds.height());
    return QTransform::fromTranslate(-anchor.x(), -anchor.y()) * s.transform *
           QTransform::fromTranslate(s.position.x(), s.position.y());
}

QPainterPath outline(const LayerState& s, double radius) {
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(s.bounds, radius, radius);
    else
        path.addRect(s.bounds);
    return path;
}

// Moves what the painter draws next by less than half a pixel, so that it lands on the
// pixel grid as it will at rest, where the painter's mapping will be `atRest`. Only where
// the painter scales and moves: turned drawing has no such grid.
void alignWithRest(QPainter& painter, const QTransform& atRest) {
    const QPaintDevice* device = painter.device();
    const QTransform now = painter.deviceTransform();
    if (!device || device->devicePixelRatio() != 1 || now.type() > QTransform::TxScale)
        return;
    const auto shift = [](double from, double to) { return (to - from) - std::round(to - from); };
    painter.setWorldTransform(
        painter.worldTransform() *
        QTransform::fromTranslate(shift(now.dx(), atRest.dx()), shift(now.dy(), atRest.dy())));
}

} // namespace

void ViewPainter::paint(QPainter& painter, const View& view) {
    if (view.isHidden())
        return;
    const LayerState state = view.presentationState();
    if (state.alpha <= 0.0)
        return;
    painter.save();
    painter.translate(-state.bounds.topLeft());
    paintFaded(painter, view, state.alpha);
    painter.restore();
}

void ViewPainter::paintSubview(QPainter& painter, const View& view) {
    if (view.isHidden())
        return;
    const LayerState state = view.presentationState();
    if (state.alpha <= 0.0 || !state.transform.isInvertible())
        return;
    painter.save();
    const QTransform superview = painter.deviceTransform();
    painter.setTransform(toSuperview(state), true);
    // A view on the move lands on the pixel grid as it will at rest, so the pictures inside
    // it keep the copies at the window's size they will have there (see DeviceImageCache)
    // all the way; at rest it is drawn exactly where it is.
    std::optional<DeviceImageCache::OnTheMove> moving;
    if (state.position != view.layerState().position) {
        alignWithRest(painter, toSuperview(view.layerState()) * superview);
        moving.emplace();
    }
    paintFaded(painter, view, state.alpha);
    painter.restore();
}

void ViewPainter::paintFaded(QPainter& painter, const View& view, double alpha) {
    if (alpha < 1.0 && !view.subviews().empty()) {
        paintGroup(painter, view, alpha);
        return;
    }
    painter.setOpacity(painter.opacity() * alpha);
    paintContent(painter, view);
}

void ViewPainter::paintGroup(QPainter& painter, const View& view, double alpha) {
    // A translucent view fades as one picture with everything inside it, so a subview
    // covering its parent does not let the parent show through.
    const QPaintDevice* device = painter.device();
    const qreal ratio = device->devicePixelRatioF();
    QImage layer(QSize(device->width(), device->height()) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHints(painter.renderHints());
        layerPainter.setTransform(painter.transform());
        if (painter.hasClipping())
            layerPainter.setClipPath(painter.clipPath());
        paintContent(layerPainter, view);
    }
    painter.resetTransform();
    painter.setClipping(false);
    painter.setOpacity(painter.opacity() * alpha);
    painter.drawImage(QPointF(0, 0), layer);
}

void ViewPainter::paintContent(QPainter& painter, const View& view) {
    const LayerState state = view.presentationState();
    const QPainterPath shape = outline(state, view.cornerRadius());
    if (view.clipsToBounds())
        painter.setClipPath(shape, Qt::IntersectClip);
    if (state.backgroundColor.isValid() && state.backgroundColor.alpha() > 0) {
        painter.setRenderHint(QPainter::Antialiasing, view.cornerRadius() > 0);
        painter.fillPath(shape, state.backgroundColor);
    }
    painter.save();
    view.draw(painter);
    painter.restore();
    for (const View* subview : view.subviews())
        paintSubview(painter, *subview);
}

} // namespace ui
