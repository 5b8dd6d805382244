#pragma once

#include "Button.h"

#include <QFont>

#include <optional>

// A calculator key. Its title is the text the engine takes; a key with an image
// shows only that image across the whole key, since the image carries the key's
// glyph. A key without an image shows its title over its background face.
class KeyButton : public ui::Button {
public:
    using ui::Button::Button;

    // The face for titles; a title this face cannot show is drawn in one that can.
    void setTitleFont(const QFont& font);

    void layoutSubviews() override;
    void draw(QPainter& painter) const override;

private:
    [[nodiscard]] bool showsImage() const;

    std::optional<QFont> m_titleFont;
};
