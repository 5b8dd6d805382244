/*
 * Styles a button from its role and scheme: title colours for the normal and disabled states, and
 * a bold font for cancel. A pressed button gets a translucent fill beneath the button's own
 * drawing. Each setter applies the whole style again.
 */
#include "ChoiceButton.h"

#include "Font.h"
#include "Label.h"

#include <QPainter>

namespace ui {

ChoiceButton::ChoiceButton(const QString& title, ChoiceRole role, ChoiceScheme scheme,
                           double fontSize)
    : m_fontSize(fontSize), m_role(role), m_scheme(scheme) {
    setTitle(title, ControlState::Normal);
    applyStyle();
}

void ChoiceButton::setRole(ChoiceRole role) {
    m_role = role;
    applyStyle();
}

void ChoiceButton::setScheme(ChoiceScheme scheme) {
    m_scheme = scheme;
    applyStyle();
}

// The destructive role overrides the scheme for the normal colour, and the disabled colour depends
// only on the scheme. No highlighted colour is set, so lookup falls back to the normal one.
void ChoiceButton::applyStyle() {
    const bool dark = m_scheme == ChoiceScheme::Dark;
    const QColor text = m_role == ChoiceRole::Destructive ? QColor(255, 59, 48)
                        : dark                            ? QColor(Qt::white)
                                                          : QColor(0, 122, 255);
    setTitleColor(text, ControlState::Normal);
    setTitleColor(dark ? QColor(110, 110, 115) : QColor(175, 175, 180), ControlState::Disabled);
    titleLabel()->setFont(m_role == ChoiceRole::Cancel ? Font::boldSystemFontOfSize(m_fontSize)
                                                       : Font::systemFontOfSize(m_fontSize));
}

// The fill is painted first so that the title and images draw over it.
void ChoiceButton::draw(QPainter& painter) const {
    if (isHighlighted())
        painter.fillRect(bounds(), m_scheme == ChoiceScheme::Dark ? QColor(255, 255, 255, 50)
                                                                  : QColor(0, 0, 0, 30));
    Button::draw(painter);
}

} // namespace ui
