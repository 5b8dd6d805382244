#pragma once

#include "ScrollViewDelegate.h"

namespace ui {
class Control;
class PageControl;
class ScrollView;
} // namespace ui

// The compact keypad's two pages: keeps both page indicators on the page that shows
// (whether it got there by a drag, a tap or a layout pass), and turns a tap on an
// indicator, or a quick stroke across the keys, into a move of one page.
class KeypadPager : public ui::ScrollViewDelegate {
public:
    KeypadPager() = default;
    KeypadPager(const KeypadPager&) = delete;
    KeypadPager& operator=(const KeypadPager&) = delete;

    void attach(ui::ScrollView& scroller, ui::PageControl& first, ui::PageControl& second);

    // 0 or 1: the second page once the scroller rests past half of the first.
    [[nodiscard]] int shownPage() const;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

    static constexpr int pageCount = 2;

private:
    void indicatorChanged(ui::Control& sender);
    void showPage(int page);

    ui::ScrollView* m_scroller = nullptr;
    ui::PageControl* m_first = nullptr;
    ui::PageControl* m_second = nullptr;
};
