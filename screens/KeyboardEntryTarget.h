#pragma once

class CalcDisplayLabel;

namespace ui {
class View;
}

// A screen other than the one that owns the keyboard entry on which typed keys act
// while it is shown (the compact screen over the tablet screen): the editor points
// at its expression label, Done, Escape, Ctrl+C and Ctrl+V act on it, and its labels
// keep the focus while their menus show.
class KeyboardEntryTarget {
public:
    virtual ~KeyboardEntryTarget() = default;

    // The label the editor's popover points at, or none.
    [[nodiscard]] virtual ui::View* keyboardEntryAnchor() const = 0;
    // The entry label whose Copy and Paste Ctrl+C and Ctrl+V choose, or none.
    [[nodiscard]] virtual CalcDisplayLabel* keyboardEntryDisplayLabel() const = 0;
    // Where the focus check looks for the first responder.
    [[nodiscard]] virtual ui::View* keyboardEntryRootView() const = 0;
    // True when `responder` needs the keyboard itself (a label showing its menu).
    [[nodiscard]] virtual bool keepsKeyboardFocus(const ui::View& responder) const = 0;
    // Evaluates the calculation the editor put into the engine, as the "=" key does.
    virtual void keyboardEntryEvaluate() = 0;
    // Escape: the clear key.
    virtual void keyboardEntryClear() = 0;
    // The angle unit the screen shows: typed sin, cos and tan follow it as its keys do.
    [[nodiscard]] virtual bool keyboardEntryUsesRadians() const = 0;
};
