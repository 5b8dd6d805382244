#include "KeyButton.h"

#include "Font.h"
#include "Label.h"

#include <QPainter>

bool KeyButton::showsImage() const {
    return imageForState(state()).has_value();
}

void KeyButton::setTitleFont(const QFont& font) {
    m_titleFont = font;
    layoutSubviews();
}

void KeyButton::layoutSubviews() {
    // A title change lays the key out again, so the face follows the title.
    if (m_titleFont)
        titleLabel()->setFont(ui::Font::coveringText(*m_titleFont, currentTitle()));
    ui::Button::layoutSubviews();
    titleLabel()->setHidden(showsImage());
}

void KeyButton::draw(QPainter& painter) const {
    const std::optional<ui::Image> image = imageForState(state());
    if (!image) {
        ui::Button::draw(painter);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (const std::optional<ui::Image> background = backgroundImageForState(state()))
        m_drawnBackground.draw(painter, bounds(), background->qimage());
    if (!isHighlighted()) {
        m_drawnImage.draw(painter, bounds(), image->qimage());
        return;
    }
    // A pressed key darkens where it is drawn, not in its transparent corners.
    QImage pressed = image->qimage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter shade(&pressed);
    shade.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    shade.fillRect(pressed.rect(), QColor(0, 0, 0, 90));
    shade.end();
    painter.drawImage(bounds(), pressed);
}
