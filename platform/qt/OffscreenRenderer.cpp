/*
 * Lays out the view, then draws it into a transparent bitmap of its bounds at `scale`; if no image
 * results, it returns a null QImage.
 */
#include "OffscreenRenderer.h"

#include "BitmapContext.h"
#include "View.h"

namespace ui {

QImage OffscreenRenderer::render(View& view, double scale) {
    view.layoutIfNeeded();
    BitmapContext context(view.bounds().size(), Opacity::Transparent, scale);
    context.renderView(view);
    const std::optional<Image> image = context.image();
    return image ? image->qimage() : QImage();
}

} // namespace ui
