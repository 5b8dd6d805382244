#pragma once

#include "Button.h"

namespace ui {

enum class ChoiceRole { Default, Cancel, Destructive };
enum class ChoiceScheme { Light, Dark };

// A flat text button of a sheet, alert or menu: blue (white on dark) text, red for a
// destructive choice, bold for cancel; a pressed button darkens its background and
// a disabled one greys its text.
class ChoiceButton : public Button {
public:
    ChoiceButton(const QString& title, ChoiceRole role, ChoiceScheme scheme, double fontSize = 20);

    [[nodiscard]] ChoiceRole role() const { return m_role; }
    void setRole(ChoiceRole role);
    void setScheme(ChoiceScheme scheme);
    void draw(QPainter& painter) const override;

private:
    void applyStyle();

    double m_fontSize;
    ChoiceRole m_role;
    ChoiceScheme m_scheme;
};

} // namespace ui
