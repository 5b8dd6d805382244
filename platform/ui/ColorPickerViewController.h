#pragma once

#include "ViewController.h"

#include <QColor>

namespace ui {

// A screen for choosing a colour, starting from a given one.
//
// Stand-in: it shows the starting colour as a swatch and offers no way to change it,
// so it never reports a choice.
class ColorPickerViewController : public ViewController {
public:
    explicit ColorPickerViewController(const QColor& initialColor);

    [[nodiscard]] QColor initialColor() const { return m_initialColor; }

    void loadView() override;

    static constexpr double swatchInset = 20.0;

private:
    QColor m_initialColor;
};

} // namespace ui
