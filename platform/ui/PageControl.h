#pragma once

#include "Control.h"

namespace ui {

// A row of dots, one per page, the current page's dot filled. A tap on the right
// half moves to the next page and on the left half to the previous one, with a
// value-changed report.
class PageControl : public Control {
public:
    PageControl();
    explicit PageControl(const QRectF& frame);

    [[nodiscard]] int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    [[nodiscard]] int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    [[nodiscard]] bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    void setPageIndicatorTintColor(const QColor& color);
    void setCurrentPageIndicatorTintColor(const QColor& color);
    [[nodiscard]] static QSizeF sizeForNumberOfPages(int pages);

    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;
    [[nodiscard]] QSizeF sizeThatFits(const QSizeF&) const override {
        return sizeForNumberOfPages(m_pages);
    }
    void draw(QPainter& painter) const override;

    static constexpr double dotSize = 7.0;
    static constexpr double dotSpacing = 9.0;

private:
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    QColor m_tint{255, 255, 255, 90};
    QColor m_currentTint{Qt::white};
};

} // namespace ui
