#pragma once

#include "Button.h"

// A calculator key. Its title is the text the engine takes; a key with an image
// shows only that image across the whole key, since the image carries the key's
// glyph. A key without an image shows its title over its background face.
class KeyButton : public ui::Button {
public:
    using ui::Button::Button;

    void layoutSubviews() override;
    void draw(QPainter& painter) const override;

private:
    [[nodiscard]] bool showsImage() const;
};
