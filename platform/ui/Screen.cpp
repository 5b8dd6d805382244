/*
 * Gives one shared screen whose rectangles come from the current device profile's portrait size,
 * with width and height swapped while the application's status bar orientation is landscape.
 */
#include "Screen.h"

#include "Application.h"
#include "Device.h"

namespace ui {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

QRectF Screen::fixedCoordinateSpaceBounds() const {
    return QRectF(QPointF(0, 0), Device::current().profile().portraitSize);
}

QRectF Screen::bounds() const {
    const QSizeF portrait = Device::current().profile().portraitSize;
    if (isLandscape(Application::shared().statusBarOrientation()))
        return QRectF(0, 0, portrait.height(), portrait.width());
    return QRectF(QPointF(0, 0), portrait);
}

} // namespace ui
