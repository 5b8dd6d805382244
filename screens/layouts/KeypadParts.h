#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class CalculatorViewController;
class KeyButton;
class ViewTab;

namespace ui {
class Label;
class View;
} // namespace ui

// The pieces the calculator's interface files build their keypads and side panels from.
class KeypadParts {
public:
    KeypadParts() = delete;

    // How a key looks before the controller sets its mode images.
    enum class Face { White, Grey, Blue, Orange, Red, Green };
    [[nodiscard]] static QString faceName(Face face);
    // One row of an interface file's key table: the key's place in the grid, its look
    // and what it does (each file has its own set of actions).
    template <class Action> struct Key {
        const char* title;
        int column;
        int row;
        Face face;
        int columnSpan = 1;
        Action action = Action::Press;
    };

    // A right-aligned label that shrinks its text to fit.
    static ui::Label* addDisplayLabel(ui::View& parent, const QRectF& frame, double fontSize,
                                      const QColor& colour);
    // A key showing its title (dark on white keys, else white) over the named face image.
    static KeyButton* addKey(ui::View& keypad, const QRectF& frame, const QString& title, Face face,
                             const QString& faceImage);
    // The screen's log (made on the first load) at `frame` in the panel.
    static void addLogTable(CalculatorViewController& owner, ui::View& panel, const QRectF& frame);
    // A tab at `frame` that drags the panel, with a caption across it.
    static ViewTab* addTab(ui::View& root, ui::View& panel, const QRectF& frame, double captionSize,
                           ui::Label*& caption);

    static inline const QColor paperColour{246, 242, 228};
    static inline const QColor tabColour{122, 74, 42};
};
