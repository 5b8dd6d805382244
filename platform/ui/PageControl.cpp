/*
 * Keeps a page count and a current page clamped into range, asks for a redraw on every setting
 * change, and draws a centred row of dots. A tap that ends inside the control moves the page by
 * one and reports a value change.
 */
#include "PageControl.h"

#include "Touch.h"

#include <QPainter>

#include <algorithm>

namespace ui {

PageControl::PageControl() = default;

PageControl::PageControl(const QRectF& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    m_pages = std::max(0, pages);
    // Example: with 5 pages and page 4, setNumberOfPages(3) makes the current page 2; zero pages
    // gives page 0.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
    m_hidesForSinglePage = hides;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(const QColor& color) {
    m_tint = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color) {
    m_currentTint = color;
    setNeedsDisplay();
}

QSizeF PageControl::sizeForNumberOfPages(int pages) {
    const int n = std::max(0, pages);
    // Example: 3 pages give 21 + 18 + 18 = 57 wide, and 0 pages give 18; the height is always 37.
    return {n * dotSize + std::max(0, n - 1) * dotSpacing + 2 * dotSpacing, 37.0};
}

void PageControl::touchesEndedWithEvent(const TouchSet& touches, Event* event) {
    const bool enabled = isEnabled();
    Control::touchesEndedWithEvent(touches, event);
    if (!enabled || touches.empty() || !bounds().contains(touches.front()->locationInView(this)))
        return;
    // A tap exactly on the centre counts as the right half and steps forward.
    const int step = touches.front()->locationInView(this).x() < bounds().center().x() ? -1 : 1;
    // At either end the step is clamped away, so no value change is reported.
    const int page = std::clamp(m_current + step, 0, std::max(0, m_pages - 1));
    if (page != m_current) {
        setCurrentPage(page);
        sendActionsForControlEvent(ControlEvent::ValueChanged);
    }
}

void PageControl::draw(QPainter& painter) const {
    // Nothing is drawn with zero pages, or with one page when single pages are hidden.
    if (m_pages == 0 || (m_pages == 1 && m_hidesForSinglePage))
        return;
    const double total = m_pages * dotSize + (m_pages - 1) * dotSpacing;
    // Example: 3 pages span 21 + 18 = 39, so the first dot starts 19.5 left of the centre.
    double x = bounds().center().x() - total / 2;
    const double y = bounds().center().y() - dotSize / 2;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? m_currentTint : m_tint);
        painter.drawEllipse(QRectF(x, y, dotSize, dotSize));
        x += dotSize + dotSpacing;
    }
}

} // namespace ui
