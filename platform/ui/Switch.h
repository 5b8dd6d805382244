#pragma once

#include "Control.h"

namespace ui {

// An on/off switch of the platform's size; a tap flips it and reports a value change.
class Switch : public Control {
public:
    Switch();
    explicit Switch(const QRectF& frame);

    [[nodiscard]] bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);
    [[nodiscard]] QColor onTintColor() const { return m_onTint; }
    void setOnTintColor(const QColor& color);

    [[nodiscard]] QSizeF sizeThatFits(const QSizeF&) const override { return {51, 31}; }
    void draw(QPainter& painter) const override;

protected:
    void touchUpInside() override;

private:
    bool m_on = false;
    QColor m_onTint{76, 217, 100};
};

} // namespace ui
