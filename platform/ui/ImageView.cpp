/*
 * Shows one optional image, set directly or produced by a stored load function that runs the first
 * time the image is drawn, asked for or measured. Setting an image directly discards any pending
 * load. Drawing goes through the device image cache, which prepareToShow can fill ahead.
 */
#include "ImageView.h"

#include <QPainter>

#include <utility>

namespace ui {

// Without an image the frame is left as the base view set it.
ImageView::ImageView(std::optional<Image> image) : m_image(std::move(image)) {
    setOpaque(false);
    if (m_image)
        setFrame(QRectF(QPointF(0, 0), m_image->size()));
}

const std::optional<Image>& ImageView::image() const {
    loadPendingImage();
    return m_image;
}

void ImageView::setImage(std::optional<Image> image) {
    // Dropping the pending load keeps a later draw from replacing this image with the load's
    // result.
    m_pendingLoad = nullptr;
    m_image = std::move(image);
    setNeedsDisplay();
}

void ImageView::prepareToShow(const Image& image) const {
    m_drawn.prepare(image.qimage());
}

void ImageView::setImageWhenNeeded(std::function<std::optional<Image>()> load) {
    m_image.reset();
    m_pendingLoad = std::move(load);
    setNeedsDisplay();
}

void ImageView::setImageNamed(const QString& name) {
    setImageWhenNeeded([name] { return Image::imageNamed(name); });
}

void ImageView::loadPendingImage() const {
    // The member is cleared before the call, so the load runs at most once, even when it gives no
    // image.
    if (m_pendingLoad)
        m_image = std::exchange(m_pendingLoad, nullptr)();
}

QSizeF ImageView::sizeThatFits(const QSizeF&) const {
    // Going through image() means measuring also runs a pending load.
    const std::optional<Image>& shown = image();
    return shown ? shown->size() : QSizeF(0, 0);
}

void ImageView::draw(QPainter& painter) const {
    loadPendingImage();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Without an image nothing is drawn, but the place is noted for an image prepared ahead.
    m_drawn.draw(painter, bounds(), m_image ? m_image->qimage() : QImage());
}

} // namespace ui
