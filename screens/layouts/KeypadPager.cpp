#include "KeypadPager.h"

#include "PageControl.h"
#include "ScrollView.h"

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
    const int page = static_cast<ui::PageControl&>(sender).currentPage();
    m_scroller->setContentOffset(QPointF(page * m_scroller->bounds().width(), 0), true);
}
