#pragma once

#include "Image.h"

#include <QString>

#include <optional>

namespace ui {

// The general pasteboard: the desktop clipboard, holding text or an image.
class Pasteboard {
public:
    static Pasteboard& general();

    [[nodiscard]] std::optional<QString> string() const;
    void setString(const QString& text);
    [[nodiscard]] std::optional<Image> image() const;
    void setImage(const Image& image);

private:
    Pasteboard() = default;
};

} // namespace ui
