#pragma once

#include "DeviceImageCache.h"
#include "Image.h"
#include "View.h"

#include <QString>

#include <functional>
#include <optional>

namespace ui {

// Shows one image stretched over its bounds.
class ImageView : public View {
public:
    ImageView() { setOpaque(false); }
    explicit ImageView(const QRectF& frame) : View(frame) { setOpaque(false); }
    explicit ImageView(std::optional<Image> image);

    [[nodiscard]] const std::optional<Image>& image() const;
    void setImage(std::optional<Image> image);
    // The image `load` gives, asked for only when first drawn or asked for, so that a
    // decode started ahead goes on while the caller builds the rest of the screen.
    void setImageWhenNeeded(std::function<std::optional<Image>()> load);
    // The named image, looked up that way.
    void setImageNamed(const QString& name);
    // Makes the copy at the window's size of an image about to be set, where the view was
    // last drawn, so the frame that first shows it does not scale it (see DeviceImageCache).
    void prepareToShow(const Image& image) const;
    [[nodiscard]] QSizeF sizeThatFits(const QSizeF& size) const override;
    void draw(QPainter& painter) const override;

private:
    void loadPendingImage() const;

    mutable std::optional<Image> m_image;
    mutable std::function<std::optional<Image>()> m_pendingLoad;
    mutable DeviceImageCache m_drawn;
};

} // namespace ui
