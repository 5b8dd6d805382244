#pragma once

namespace ui {
class View;
}

// Hears where a side tab left its panel at the end of a move the user made.
class ViewTabObserver {
public:
    virtual ~ViewTabObserver() = default;

    virtual void viewMovedToMinX(ui::View* view) = 0;
    virtual void viewMovedToMaxX(ui::View* view) = 0;

protected:
    ViewTabObserver() = default;
    ViewTabObserver(const ViewTabObserver&) = default;
    ViewTabObserver& operator=(const ViewTabObserver&) = default;
};
