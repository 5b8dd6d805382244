#pragma once

#include "Orientation.h"

struct CalculatorOutlets;
class ViewTabObserver;

namespace ui {
class View;
}

// The screen's side panels: where they are placed for an orientation, and the open or
// closed position the user last left each one in, kept across launches.
class SidePanelPositions {
public:
    explicit SidePanelPositions(CalculatorOutlets& outlets) : m_outlets(outlets) {}

    // Once the view is loaded: captions on the tabs, and `observer` hears their moves.
    void connectTabs(ViewTabObserver& observer) const;
    // Portrait closes both panels; landscape puts each where the user left it, the one
    // opened last in front, and leaves a panel the user is moving to its move. The stored
    // positions stay as they are.
    void animateTabsToCorrectLocations(float duration, ui::InterfaceOrientation orientation) const;
    void panelMovedToMinX(const ui::View* panel) const;
    void panelMovedToMaxX(const ui::View* panel) const;
    // An open panel is drawn above a closed one; with both open or both closed the order
    // stays as it is.
    void stackOpenPanelAbove() const;
    [[nodiscard]] bool isNotesOpen() const;

private:
    void panelMoved(const ui::View* panel, bool open) const;

    CalculatorOutlets& m_outlets;
};
