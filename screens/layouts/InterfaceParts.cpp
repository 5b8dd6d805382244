#include "InterfaceParts.h"

#include "Image.h"

#include <array>

QString InterfaceParts::faceName(KeyFace face) {
    static const std::array<const char*, 6> names = {"White",  "Grey", "Blue",
                                                     "Orange", "Red",  "Green"};
    return QString::fromLatin1(names[static_cast<std::size_t>(face)]);
}

void InterfaceParts::dressKey(ui::Button& key, const char* title, KeyFace face,
                              const QString& faceImage, double height) {
    key.setBackgroundColor(Qt::transparent);
    if (*title)
        key.setTitle(QString::fromUtf8(title), ui::ControlState::Normal);
    key.setTitleColor(face == KeyFace::White ? QColor(40, 40, 40) : QColor(Qt::white),
                      ui::ControlState::Normal);
    key.titleLabel()->setFont(ui::Font::boldSystemFontOfSize(height * 0.4));
    key.setBackgroundImage(ui::Image::imageNamed(faceImage), ui::ControlState::Normal);
}
