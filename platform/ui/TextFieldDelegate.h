#pragma once

#include "EditableText.h"

#include <QString>

namespace ui {

class TextField;

// Steers the editing of a text field; every operation is optional.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    // Asked before typing, Backspace or paste changes the text; false refuses it.
    [[nodiscard]] virtual bool textFieldShouldChangeCharactersInRangeReplacementString(
        TextField& /*textField*/, const TextRange& /*range*/, const QString& /*text*/) {
        return true;
    }
    // Return was pressed.
    virtual bool textFieldShouldReturn(TextField& /*textField*/) { return true; }
};

} // namespace ui
