#pragma once

#include "CalculatorInterface.h"
#include "InterfaceParts.h"

#include <QRectF>
#include <QString>

class KeyButton;
class ViewTab;
class iPhoneViewController;
struct CalculatorOutlets;

namespace ui {
class Label;
class View;
} // namespace ui

// The phone's interface file, in the phone's portrait space of 320 x 568 points: the
// standard keypad filling the portrait screen, the scientific keypad with its display
// filling the landscape screen (on top, the two share nothing), and the notes and log
// panels at the left edge, behind the standard keypad, with the tabs that drag them.
// In the scientific keypad the trigonometric keys and the power and logarithm keys
// lie in the same six places; the screen shows one group at a time.
class PhoneInterface : public CalculatorInterface {
public:
    // The owner must be the phone screen.
    [[nodiscard]] std::unique_ptr<ui::View> load(CalculatorViewController& owner) override;
    // The screen places its views itself; the geometry here is fixed.
    void layout(CalculatorViewController& owner, const QSizeF& size) override;

    using Face = KeyFace;
    enum class Action { Press, ToggleRadian, ToggleInvert, ToggleTrig, Backspace };

    using Key = KeySpec<Action>;

private:
    static std::unique_ptr<ui::View> makeStandardLayer(iPhoneViewController& owner);
    static std::unique_ptr<ui::View> makeScientificLayer(iPhoneViewController& owner);
    static void addLandscapeDisplay(ui::View& layer, iPhoneViewController& owner);
    static KeyButton* addKey(iPhoneViewController& owner, ui::View& keypad, const Key& key,
                             const QRectF& frame, bool landscape);
    static void addSidePanels(ui::View& root, CalculatorOutlets& outlets);
    static void addLogTable(CalculatorViewController& owner, ui::View& panel);
    static ViewTab* addTab(ui::View& root, ui::View& panel, double centreY, ui::Label*& caption);
};
