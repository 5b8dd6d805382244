/*
 * One shared instance forwards text and images to the Qt application clipboard; the getters return
 * an empty optional when the clipboard holds no such content.
 */
#include "Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace ui {

Pasteboard& Pasteboard::general() {
    static Pasteboard pasteboard;
    return pasteboard;
}

std::optional<QString> Pasteboard::string() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

void Pasteboard::setString(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

std::optional<Image> Pasteboard::image() const {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return std::nullopt;
    // Clipboard images are read at a scale of 1.0.
    return Image(image, 1.0);
}

void Pasteboard::setImage(const Image& image) {
    QGuiApplication::clipboard()->setImage(image.qimage());
}

} // namespace ui
