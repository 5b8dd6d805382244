#pragma once

#include "EditableText.h"
#include "ScrollViewDelegate.h"

#include <QString>

namespace ui {

class TextView;

// Hears and steers the editing of a text view; every operation is optional.
class TextViewDelegate : public ScrollViewDelegate {
public:
    // Asked before typing, Backspace or paste changes the text; false refuses it.
    [[nodiscard]] virtual bool textViewShouldChangeTextInRangeReplacementText(
        TextView& /*textView*/, const TextRange& /*range*/, const QString& /*text*/) {
        return true;
    }
    virtual void textViewDidChange(TextView& /*textView*/) {}
};

} // namespace ui
