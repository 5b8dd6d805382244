#pragma once

#include "DeviceImageCache.h"
#include "Image.h"
#include "View.h"

#include <optional>

namespace ui {

// Shows one image stretched over its bounds.
class ImageView : public View {
public:
    ImageView() { setOpaque(false); }
    explicit ImageView(const QRectF& frame) : View(frame) { setOpaque(false); }
    explicit ImageView(std::optional<Image> image);

    [[nodiscard]] const std::optional<Image>& image() const { return m_image; }
    void setImage(std::optional<Image> image);
    [[nodiscard]] QSizeF sizeThatFits(const QSizeF& size) const override;
    void draw(QPainter& painter) const override;

private:
    std::optional<Image> m_image;
    mutable DeviceImageCache m_drawn;
};

} // namespace ui
