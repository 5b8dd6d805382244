/*
 * Builds the edit menu's bar. The constructor lines up one button per item, then places the bar
 * above or below the target within the window's margins and fixes where the arrow points. Hit
 * testing passes on only the touches that land on the buttons; any other touch schedules the
 * missed callback. draw fills the bar and the arrow as one shape, with separators between buttons.
 * On destruction the view tells MenuController, so its pointer is cleared.
 */
#include "MenuBarView.h"

#include "ChoiceButton.h"
#include "EditAction.h"
#include "MenuController.h"

#include "RunLoop.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace ui {
namespace {

const QColor barColor(20, 20, 20, 235);
constexpr double radius = 7.0;
constexpr double margin = 6.0;
constexpr double itemPadding = 12.0;

} // namespace

MenuBarView::MenuBarView(const QRectF& windowBounds, const std::vector<MenuItem>& items,
                         const QRectF& target, std::function<void(const MenuItem&)> chosen,
                         std::function<void()> missed)
    : View(windowBounds), m_items(items), m_chosen(chosen), m_missed(std::move(missed)) {
    setOpaque(false);
    auto bar = std::make_unique<View>();
    double x = 0;
    for (const MenuItem& item : items) {
        auto button =
            std::make_unique<ChoiceButton>(item.title, ChoiceRole::Default, ChoiceScheme::Dark, 14);
        // Each button is as wide as its title fits plus padding on both sides; x accumulates, so
        // the buttons abut.
        const double w = button->sizeThatFits(QSizeF(400, height)).width() + 2 * itemPadding;
        button->setFrame(QRectF(x, 0, w, height));
        button->addTarget(
            this, [chosen, item](Control&) { chosen(item); }, ControlEvent::TouchUpInside);
        x += w;
        (void)bar->addSubview(std::move(button));
    }
    // The bar is no wider than the window minus its margins; buttons beyond that are clipped by
    // the bar.
    const double w = std::min(x, windowBounds.width() - 2 * margin);
    // Above the target when there is room, else below it.
    m_pointsDown = target.top() - height - arrowHeight >= windowBounds.top() + margin;
    const double y =
        m_pointsDown ? target.top() - height - arrowHeight : target.bottom() + arrowHeight;
    // Centres the bar on the target; the max keeps the upper bound no lower than the lower one
    // when the bar fills the room.
    const double left =
        std::clamp(target.center().x() - w / 2, windowBounds.left() + margin,
                   std::max(windowBounds.left() + margin, windowBounds.right() - margin - w));
    bar->setFrame(QRectF(
        left, std::clamp(y, windowBounds.top(), std::max(0.0, windowBounds.bottom() - height)), w,
        height));
    bar->setCornerRadius(radius);
    bar->setClipsToBounds(true);
    // Keeps the arrow clear of the rounded corners by radius plus arrow height at each end.
    m_arrowX = std::clamp(target.center().x(), left + radius + arrowHeight,
                          left + w - radius - arrowHeight);
    m_bar = addSubview(std::move(bar));
}

MenuBarView::~MenuBarView() {
    MenuController::shared().menuViewDestroyed(this);
}

View* MenuBarView::hitTestWithEvent(const QPointF& point, const Event* event) {
    if (View* hit = m_bar->hitTestWithEvent(m_bar->convertPointFromView(point, this), event))
        return hit;
    // A touch elsewhere closes the menu on the next turn and goes on to what is beneath.
    if (m_missed)
        RunLoop::main().performAfterDelay(0.0, m_missed);
    return nullptr;
}

std::vector<KeyCommand> MenuBarView::keyCommands() const {
    // The handlers may take this view away: each command runs from copies.
    std::vector<KeyCommand> commands{
        {KeyCommand::inputEscape, KeyModifiers::None, [missed = m_missed] {
             if (missed)
                 missed();
         }}};
    for (const MenuItem& item : m_items)
        for (const auto& [key, action] : {std::pair{"c", EditAction::copy}, {"v", EditAction::paste}})
            if (item.action == action)
                commands.push_back({key, KeyModifiers::Control,
                                    [chosen = m_chosen, item] { chosen(item); }});
    return commands;
}

void MenuBarView::draw(QPainter& painter) const {
    const QRectF b = m_bar->frame();
    QPainterPath path;
    path.addRoundedRect(b, radius, radius);
    QPolygonF arrow;
    // The arrow's base overlaps the bar by one point, so the united path has no seam.
    if (m_pointsDown)
        arrow << QPointF(m_arrowX - arrowHeight, b.bottom() - 1)
              << QPointF(m_arrowX, b.bottom() + arrowHeight)
              << QPointF(m_arrowX + arrowHeight, b.bottom() - 1);
    else
        arrow << QPointF(m_arrowX - arrowHeight, b.top() + 1)
              << QPointF(m_arrowX, b.top() - arrowHeight)
              << QPointF(m_arrowX + arrowHeight, b.top() + 1);
    QPainterPath arrowPath;
    arrowPath.addPolygon(arrow);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path.united(arrowPath), barColor);
    painter.setPen(QPen(QColor(90, 90, 90), 1.0));
    const std::vector<View*>& buttons = m_bar->subviews();
    // A separator at the left edge of each button but the first, inset 8 from the top and bottom.
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        const double x = b.left() + buttons[i]->frame().left();
        painter.drawLine(QPointF(x, b.top() + 8), QPointF(x, b.bottom() - 8));
    }
}

} // namespace ui
