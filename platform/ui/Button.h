#pragma once

#include "Control.h"
#include "DeviceImageCache.h"
#include "Image.h"
#include "Label.h"

#include <map>
#include <optional>

namespace ui {

// A control with a title, an image and a background image for each state; a state
// without its own value shows the normal one. The image and title sit side by side,
// centred; the background image fills the bounds.
class Button : public Control {
public:
    Button();
    explicit Button(const QRectF& frame);

    void setTitle(const QString& title, ControlState state);
    [[nodiscard]] std::optional<QString> titleForState(ControlState state) const;
    [[nodiscard]] QString currentTitle() const;
    void setTitleColor(const QColor& color, ControlState state);
    [[nodiscard]] QColor titleColorForState(ControlState state) const;
    void setImage(std::optional<Image> image, ControlState state);
    [[nodiscard]] std::optional<Image> imageForState(ControlState state) const;
    void setBackgroundImage(std::optional<Image> image, ControlState state);
    [[nodiscard]] std::optional<Image> backgroundImageForState(ControlState state) const;
    [[nodiscard]] Label* titleLabel() const { return m_titleLabel; }

    [[nodiscard]] QSizeF sizeThatFits(const QSizeF& size) const override;
    void layoutSubviews() override;
    void draw(QPainter& painter) const override;

protected:
    void stateChanged() override;
    void boundsSizeChanged() override { updateContent(); }

    // The background and the image as last drawn at the window's size (see DeviceImageCache).
    mutable DeviceImageCache m_drawnBackground;
    mutable DeviceImageCache m_drawnImage;

private:
    // The value set for `state`, else the normal one.
    template <class T>
    [[nodiscard]] static std::optional<T> forState(const std::map<ControlState, T>& values,
                                                   ControlState state);
    // The value for the current state, which may combine several.
    template <class T>
    [[nodiscard]] std::optional<T> lookup(const std::map<ControlState, T>& values) const;
    [[nodiscard]] QSizeF titleSize() const;
    [[nodiscard]] QRectF imageRect() const;
    void updateContent();

    std::map<ControlState, QString> m_titles;
    std::map<ControlState, QColor> m_titleColors;
    std::map<ControlState, std::optional<Image>> m_images;
    std::map<ControlState, std::optional<Image>> m_backgroundImages;
    Label* m_titleLabel;
};

} // namespace ui
