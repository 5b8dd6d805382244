#pragma once

#include "PopoverArrowDirection.h"
#include "View.h"

namespace ui {

// The bubble a popover (or a tablet's action sheet) sits in: a rounded panel with a
// soft shadow and an arrow on one side pointing at the rectangle it came from. The
// content view lies inside the panel, clipped to its rounded corners.
class PopoverFrameView : public View {
public:
    struct Placement {
        QRectF frame; // of the whole bubble, arrow included, in the window
        PopoverArrowDirection direction = PopoverArrowDirection::Unknown;
        double arrowPosition = 0; // along the arrow's side, from the frame's edge
        QSizeF contentSize;
    };

    PopoverFrameView(const QColor& panelColor);

    // Where a bubble for `contentSize` goes to point at `target` inside `area`, trying
    // the permitted directions in the order up, down, left, right; the first that
    // fits wins, else the one with the most room, the content shrunk to fit.
    [[nodiscard]] static Placement place(const QRectF& target, const QSizeF& contentSize,
                                         PopoverArrowDirection permitted, const QRectF& area);

    void setPlacement(const Placement& placement);
    [[nodiscard]] PopoverArrowDirection arrowDirection() const { return m_placement.direction; }
    // Holds the content; views put here are clipped to the panel.
    [[nodiscard]] View* contentContainer() const { return m_container; }
    void draw(QPainter& painter) const override;
    // Touches inside the bubble stay in it; they are not touches outside.
    void touchesBeganWithEvent(const TouchSet&, Event*) override {}
    void touchesMovedWithEvent(const TouchSet&, Event*) override {}
    void touchesEndedWithEvent(const TouchSet&, Event*) override {}
    void touchesCancelledWithEvent(const TouchSet&, Event*) override {}

    static constexpr double arrowHeight = 13.0;
    static constexpr double arrowBase = 26.0;
    static constexpr double cornerRadius = 10.0;
    static constexpr double screenMargin = 10.0;

private:
    [[nodiscard]] QRectF panelRect() const;

    QColor m_panelColor;
    Placement m_placement;
    View* m_container = nullptr;
};

} // namespace ui
