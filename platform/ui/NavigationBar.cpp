/*
 * Draws a navigation bar over a stack of owned NavigationItems, each told its bar through setBar.
 * Every change to the stack, the style or the items calls rebuild, which throws away the buttons
 * and makes new ones for the top item. A back button comes first when the top item has no left
 * items and an item lies beneath it, then the left and right bar button items. layoutSubviews
 * packs left buttons from the left edge and right ones from the right edge. draw centres the title
 * in the bar, or wraps it into the room between the buttons.
 */
#include "NavigationBar.h"

#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "WrappedText.h"

#include <QPainter>

#include <algorithm>

namespace ui {
namespace {

const QColor tint(0, 122, 255);
constexpr double sideMargin = 8.0;
constexpr double buttonGap = 6.0;
constexpr double titleFontSize = 17.0;
constexpr double smallestTitleFontSize = 12.0;

QColor barColor(BarStyle style) {
    return style == BarStyle::Black ? QColor(28, 28, 30) : QColor(247, 247, 247);
}

} // namespace

NavigationBar::NavigationBar() {
    setBackgroundColor(barColor(m_style));
}

NavigationBar::NavigationBar(const QRectF& frame) : NavigationBar() {
    setFrame(frame);
}

NavigationBar::~NavigationBar() {
    // Items still alive elsewhere no longer point back at this bar.
    for (auto& item : m_items)
        item->setBar(nullptr);
}

void NavigationBar::setBarStyle(BarStyle style) {
    m_style = style;
    setBackgroundColor(barColor(style));
    rebuild();
}

void NavigationBar::pushNavigationItem(std::unique_ptr<NavigationItem> item, bool) {
    // A null item is ignored; the animated flag has no effect here or in the other stack changes.
    if (!item)
        return;
    item->setBar(this);
    m_items.push_back(std::move(item));
    rebuild();
}

std::unique_ptr<NavigationItem> NavigationBar::popNavigationItem(bool) {
    if (m_items.empty())
        return nullptr;
    std::unique_ptr<NavigationItem> item = std::move(m_items.back());
    m_items.pop_back();
    item->setBar(nullptr);
    rebuild();
    return item;
}

void NavigationBar::setItems(std::vector<std::unique_ptr<NavigationItem>> items, bool) {
    for (auto& item : m_items)
        item->setBar(nullptr);
    // Null entries are dropped before the bar takes ownership.
    std::erase(items, nullptr);
    m_items = std::move(items);
    for (auto& item : m_items)
        item->setBar(this);
    rebuild();
}

NavigationItem* NavigationBar::topItem() const {
    return m_items.empty() ? nullptr : m_items.back().get();
}

NavigationItem* NavigationBar::backItem() const {
    return m_items.size() < 2 ? nullptr : m_items[m_items.size() - 2].get();
}

void NavigationBar::itemsChanged() {
    rebuild();
}

std::vector<Button*> NavigationBar::buttons() const {
    std::vector<Button*> left;
    std::vector<Button*> right;
    for (const Shown& shown : m_buttons)
        (shown.left ? left : right).push_back(shown.button);
    std::vector<Button*> all(left.begin(), left.end());
    // Right buttons are reversed because the first added sits rightmost, so the result runs left
    // to right across the bar.
    all.insert(all.end(), right.rbegin(), right.rend());
    return all;
}

void NavigationBar::goBack() {
    // A back handler replaces the default pop.
    if (m_backHandler)
        m_backHandler();
    else
        (void)popNavigationItem(true);
}

void NavigationBar::addButton(const QString& title, bool bold, bool enabled, bool left,
                              std::function<void()> action) {
    auto button = std::make_unique<Button>();
    // The font before the title, which is measured in it from then on.
    button->titleLabel()->setFont(bold ? Font::boldSystemFontOfSize(17)
                                       : Font::systemFontOfSize(17));
    button->setTitle(title, ControlState::Normal);
    const QColor color = m_style == BarStyle::Black ? QColor(Qt::white) : tint;
    button->setTitleColor(color, ControlState::Normal);
    button->setTitleColor(color.lighter(160), ControlState::Highlighted);
    button->setTitleColor(QColor(175, 175, 180), ControlState::Disabled);
    button->setEnabled(enabled);
    button->addTarget(
        this, [action = std::move(action)](Control&) { action(); }, ControlEvent::TouchUpInside);
    m_buttons.push_back({addSubview(std::move(button)), left});
}

void NavigationBar::rebuild() {
    for (const Shown& shown : m_buttons)
        (void)shown.button->removeFromSuperview();
    m_buttons.clear();
    NavigationItem* top = topItem();
    if (!top) {
        setNeedsDisplay();
        return;
    }
    if (top->leftBarButtonItems().empty() && backItem()) {
        const QString back =
            backItem()->title().isEmpty() ? QStringLiteral("Back") : backItem()->title();
        // The back button shows the title of the item beneath, or "Back" when that title is empty.
        addButton(QStringLiteral("\u2039 ") + back, false, true, true, [this] { goBack(); });
    }
    for (BarButtonItem* item : top->leftBarButtonItems())
        addButton(item->title(), item->style() == BarButtonItemStyle::Done, item->isEnabled(), true,
                  [item] { item->trigger(); });
    for (BarButtonItem* item : top->rightBarButtonItems())
        addButton(item->title(), item->style() == BarButtonItemStyle::Done, item->isEnabled(),
                  false, [item] { item->trigger(); });
    // Lays out now, so the buttons have frames before draw's titleSpace reads them.
    setNeedsLayout();
    layoutIfNeeded();
    setNeedsDisplay();
}

void NavigationBar::layoutSubviews() {
    double left = sideMargin;
    double right = bounds().width() - sideMargin;
    for (const Shown& shown : m_buttons) {
        // In a 320-wide bar, a left button fitting 40 gets width 52 at x 8, and the next left
        // button starts at 66.
        const double width = shown.button->sizeThatFits(bounds().size()).width() + 12;
        const double x = shown.left ? left : right - width;
        shown.button->setFrame(QRectF(x, 0, width, bounds().height()));
        (shown.left ? left : right) = shown.left ? x + width + buttonGap : x - buttonGap;
    }
}

void NavigationBar::draw(QPainter& painter) const {
    const QRectF b = bounds();
    painter.setPen(
        QPen(m_style == BarStyle::Black ? QColor(60, 60, 60) : QColor(178, 178, 178), 0.5));
    painter.drawLine(QPointF(b.left(), b.bottom() - 0.25), QPointF(b.right(), b.bottom() - 0.25));
    const NavigationItem* top = topItem();
    if (!top || top->title().isEmpty())
        return;
    painter.setPen(m_style == BarStyle::Black ? QColor(Qt::white) : QColor(Qt::black));
    const QRectF space = titleSpace();
    const QFont font = Font::boldSystemFontOfSize(titleFontSize);
    const double width = Font::textSize(top->title(), font, 0, false).width();
    // The centred title is used only if, centred on the bar, it fits both the middle band 90 in
    // from each side and the room between the buttons: in a 320 bar, a 120-wide title spans 100 to
    // 220.
    const QRectF middle = b.adjusted(90, 0, -90, 0);
    const QRectF free = middle & space;
    if (b.center().x() - width / 2 >= free.left() && b.center().x() + width / 2 <= free.right()) {
        painter.setFont(Font::forDevice(font, painter.device()));
        painter.drawText(middle, Qt::AlignCenter | Qt::TextSingleLine, top->title());
        return;
    }
    drawTitleBetweenButtons(painter, top->title(), space);
}

// A title too long for the middle of the bar (a narrow screen) keeps clear of the buttons:
// it wraps onto two lines in the room between them, in a smaller type if it must.
void NavigationBar::drawTitleBetweenButtons(QPainter& painter, const QString& title,
                                            const QRectF& space) const {
    double size = titleFontSize;
    // Shrinks one point at a time from 17 while the wrapped height exceeds the bar, stopping at 12
    // even if still too tall.
    while (size > smallestTitleFontSize &&
           WrappedText(title, Font::boldSystemFontOfSize(size), space.width()).size().height() >
               bounds().height())
        size -= 1;
    const WrappedText wrapped(title, Font::boldSystemFontOfSize(size), space.width(),
                              Qt::AlignHCenter);
    const QSizeF used = wrapped.size(2);
    // The clip keeps the wrapped title off the buttons on either side.
    painter.setClipRect(space, Qt::IntersectClip);
    wrapped.draw(painter, QPointF(space.left(), space.center().y() - used.height() / 2), 2);
}

QRectF NavigationBar::titleSpace() const {
    // Takes the room between the rightmost left button and the leftmost right button, less the
    // gaps; the width never goes below 0.
    double left = sideMargin;
    double right = bounds().width() - sideMargin;
    for (const Shown& shown : m_buttons) {
        if (shown.left)
            left = std::max(left, shown.button->frame().right() + buttonGap);
        else
            right = std::min(right, shown.button->frame().left() - buttonGap);
    }
    return {left, 0, std::max(0.0, right - left), bounds().height()};
}

} // namespace ui
