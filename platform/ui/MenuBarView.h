#pragma once

#include "MenuItem.h"
#include "View.h"

#include <functional>
#include <vector>

namespace ui {

// The edit menu on the screen: a small dark bar of buttons with an arrow pointing
// at its target, over the whole window. It lets every touch through to what lies
// beneath, except those on its buttons, and reports a touch that misses them. While
// shown it takes the keys: Escape closes it as a missed touch does, Ctrl+C and Ctrl+V
// choose its Copy and Paste when it offers them, and other keys do nothing.
class MenuBarView : public View {
public:
    MenuBarView(const QRectF& windowBounds, const std::vector<MenuItem>& items,
                const QRectF& target, std::function<void(const MenuItem&)> chosen,
                std::function<void()> missed);
    ~MenuBarView() override;

    [[nodiscard]] View* bar() const { return m_bar; }
    [[nodiscard]] View* hitTestWithEvent(const QPointF& point, const Event* event) override;
    void draw(QPainter& painter) const override;
    [[nodiscard]] std::vector<KeyCommand> keyCommands() const override;

    static constexpr double height = 36.0;
    static constexpr double arrowHeight = 9.0;

private:
    View* m_bar = nullptr;
    bool m_pointsDown = true;
    double m_arrowX = 0;
    std::vector<MenuItem> m_items;
    std::function<void(const MenuItem&)> m_chosen;
    std::function<void()> m_missed;
};

} // namespace ui
