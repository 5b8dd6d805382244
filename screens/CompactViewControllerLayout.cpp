// The paged keypad: two pages of scientific keys side by side, each as wide as the
// screen, laid out again on every layout pass without losing the page that shows.
#include "CompactViewController.h"

#include "Button.h"
#include "PageControl.h"
#include "ScrollView.h"
#include "SplitViewInterface.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

std::vector<ui::Button*> buttonsIn(const ui::View& container) {
    std::vector<ui::Button*> buttons;
    for (ui::View* view : container.subviews())
        if (auto* button = dynamic_cast<ui::Button*>(view))
            buttons.push_back(button);
    return buttons;
}

} // namespace

void CompactViewController::layoutPagedKeys() {
    CompactOutlets& o = m_outlets;
    if (!o.lScrollView || !o.vSciButtons || !o.bBackspace)
        return;
    const double width = view()->frame().width();
    const double remembered = o.lScrollView->contentOffset().x();
    o.lScrollView->setContentSize(QSizeF(2 * width, SplitViewInterface::scrollerHeight));
    o.lScrollView->setContentOffset(QPointF(0, 0), false);

    // The running positions are worked out in single precision, as the key grid was
    // designed; a key that would land just past the first page is pushed clear of it.
    const auto w = static_cast<float>(width);
    const float keyWidth = (w - 12 - 32) / 5;
    const auto keyHeight = static_cast<float>(o.bBackspace->frame().height());
    const std::vector<ui::Button*> keys = buttonsIn(*o.vSciButtons);
    for (ui::Button* key : keys)
        key->setBounds(QRectF(0, 0, keyWidth, keyHeight));
    const float left = std::trunc(static_cast<float>(
        o.vSciButtons->convertPointFromView(o.bBackspace->frame().topLeft(), o.bBackspace).x()));
    const float step = std::floor(keyWidth + 8) + 1;
    std::map<float, float> nextX; // by the row's y
    for (ui::Button* key : keys) {
        const QRectF frame = key->frame();
        const auto row = static_cast<float>(frame.y());
        const auto [slot, isNew] = nextX.try_emplace(row, left);
        float x = slot->second;
        if (x > w && x < w + 8)
            x += left - 4;
        key->setFrame(QRectF(x, frame.y(), frame.width(), frame.height()));
        slot->second = x + step;
    }

    for (auto [indicator, centre] :
         {std::pair{o.vPageControl1, 0.5 * width}, std::pair{o.vPageControl2, 1.5 * width}})
        if (indicator)
            indicator->setFrame(QRectF(QPointF(centre - indicator->frame().width() / 2, 225),
                                       indicator->frame().size()));

    const double pageWidth = o.lScrollView->frame().width();
    o.lScrollView->setContentOffset(QPointF(remembered > pageWidth / 2 ? pageWidth : 0, 0), false);
}
