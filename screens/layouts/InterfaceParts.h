#pragma once

#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "View.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>

// The colours a key face comes in: digits white, functions grey, modes blue,
// operators orange, clearing red, memory green.
enum class KeyFace { White, Grey, Blue, Orange, Red, Green };

// One key of an interface file's grid: its title (the engine's key name), where it
// sits, how it looks and what pressing it does.
template <typename Action> struct KeySpec {
    const char* title;
    int column;
    int row;
    KeyFace face;
    int columnSpan = 1;
    Action action = Action::Press;
};

class CalcDisplayLabel;
class CalculatorViewController;
struct CalculatorOutlets;
class KeyButton;
class ViewTab;

// Pieces the calculator interface files build alike.
class InterfaceParts {
public:
    InterfaceParts() = delete;

    // The colour's part of a key face image name ("White", "Grey", ...).
    [[nodiscard]] static QString faceName(KeyFace face);

    // Dresses a key: its title (none for an empty one) over a face of the colour,
    // named `faceImage`, with a bold title sized to the key's height.
    static void dressKey(KeyButton& key, const char* title, KeyFace face, const QString& faceImage,
                         double height);
    // A display line for the expression: a long one keeps a legible size and shows its
    // end, where the user types.
    static CalcDisplayLabel* addEquationLabel(ui::View& parent, const QRectF& frame,
                                              double fontSize, const QColor& colour);
    // The screen's log (made on the first load) at `frame` in the panel.
    static void addLogTable(CalculatorViewController& owner, ui::View& panel, const QRectF& frame);
    // The log's and the notes' menu buttons, in a strip `strip` high along the bottom of
    // each panel, the rightmost `rightMargin` from the panel's right edge.
    static void addPanelButtons(CalculatorViewController& owner, CalculatorOutlets& outlets,
                                double rightMargin, double strip);
    // A tab at `frame` that drags the panel, with a caption across it.
    static ViewTab* addTab(ui::View& root, ui::View& panel, const QRectF& frame, double captionSize,
                           ui::Label*& caption);

    static inline const QColor paperColour{246, 242, 228};
    static inline const QColor tabColour{122, 74, 42};

    // A right-aligned line of display text on a clear background that shrinks to fit.
    template <typename LabelKind = ui::Label>
    static LabelKind* addLabel(ui::View& parent, const QRectF& frame, double fontSize,
                               const QColor& colour) {
        auto* label = parent.addSubview(std::make_unique<LabelKind>(frame));
        label->setFont(ui::Font::systemFontOfSize(fontSize));
        label->setTextColor(colour);
        label->setBackgroundColor(Qt::transparent);
        label->setTextAlignment(ui::TextAlignment::Right);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(0.3);
        return label;
    }

private:
    using PanelAction = void (CalculatorViewController::*)(ui::Control&);
    static ui::Button* addPanelButton(CalculatorViewController& owner, ui::View& panel,
                                      const QString& title, QPointF origin, PanelAction action);
};
