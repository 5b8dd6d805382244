/*
 * Builds a white root view the size of the screen holding a rounded swatch of the starting colour,
 * inset on every side.
 */
#include "ColorPickerViewController.h"

#include "Screen.h"
#include "View.h"

namespace ui {

ColorPickerViewController::ColorPickerViewController(const QColor& initialColor)
    : m_initialColor(initialColor) {}

void ColorPickerViewController::loadView() {
    const QRectF bounds = Screen::main().bounds();
    auto root = std::make_unique<View>(bounds);
    root->setBackgroundColor(Qt::white);
    // The negative right and bottom adjustments shrink the rect: on a 768×1024 screen the swatch
    // is 728×984 at (20,20).
    auto swatch = std::make_unique<View>(
        bounds.adjusted(swatchInset, swatchInset, -swatchInset, -swatchInset));
    swatch->setBackgroundColor(m_initialColor);
    swatch->setCornerRadius(8);
    root->addSubview(std::move(swatch));
    setView(std::move(root));
}

} // namespace ui
