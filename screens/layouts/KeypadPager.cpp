/*
 * Keeps a two-page paging scroller and two page indicators in step. attach must run first: it
 * stores the three views, makes this object the scroller's delegate, wires both indicators and two
 * swipe recognizers, and then syncs the indicators once. Every other method uses the stored
 * pointers. Scrolling reports the shown page to both indicators. An indicator change or a swipe
 * goes through showPage, which clamps the page and animates the scroll.
 */
#include "KeypadPager.h"

#include "PageControl.h"
#include "ScrollView.h"
#include "SwipeGestureRecognizer.h"

#include <algorithm>

void KeypadPager::attach(ui::ScrollView& scroller, ui::PageControl& first,
                         ui::PageControl& second) {
    m_scroller = &scroller;
    m_first = &first;
    m_second = &second;
    scroller.setDelegate(this);
    for (ui::PageControl* indicator : {m_first, m_second}) {
        indicator->setNumberOfPages(pageCount);
        indicator->addTarget(
            this, [this](ui::Control& sender) { indicatorChanged(sender); },
            ui::ControlEvent::ValueChanged);
    }
    // A stroke across the keys pages too, instead of pressing the key it started on.
    for (const auto& [direction, step] :
         {std::pair{ui::SwipeDirection::Left, 1}, std::pair{ui::SwipeDirection::Right, -1}}) {
        // A left swipe steps +1 and a right swipe −1. Because showPage clamps, a left swipe on
        // page 1 stays on page 1.
        auto swipe = std::make_unique<ui::SwipeGestureRecognizer>(
            [this, step = step](ui::GestureRecognizer&) { showPage(shownPage() + step); });
        swipe->setDirection(direction);
        scroller.addGestureRecognizer(std::move(swipe));
    }
    scrollViewDidScroll(scroller);
}

int KeypadPager::shownPage() const {
    if (!m_scroller)
        return 0;
    return m_scroller->contentOffset().x() > m_scroller->bounds().width() / 2 ? 1 : 0;
}

void KeypadPager::scrollViewDidScroll(ui::ScrollView&) {
    const int page = shownPage();
    m_first->setCurrentPage(page);
    m_second->setCurrentPage(page);
}

void KeypadPager::indicatorChanged(ui::Control& sender) {
    showPage(static_cast<ui::PageControl&>(sender).currentPage());
}

void KeypadPager::showPage(int page) {
    const int shown = std::clamp(page, 0, pageCount - 1);
    m_scroller->setContentOffset(QPointF(shown * m_scroller->bounds().width(), 0), true);
}
