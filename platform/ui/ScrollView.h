#pragma once

#include "View.h"

#include <memory>

namespace ui {

class ScrollViewDelegate;

enum class Bounce { On, Off };
enum class Paging { Off, On };

// A view whose bounds origin is the content offset: its subviews are the content,
// moved by dragging (the mouse), by the wheel, or by code. With paging on a drag
// settles on a multiple of the view's size; with bouncing off the offset never
// leaves the content. A thin indicator shows where the visible part lies while the
// content moves.
//
// Stand-in limits: a drag stops where the finger lifts (no momentum), and there is
// no zooming (the zoom scale is always 1).
class ScrollView : public View {
public:
    ScrollView();
    explicit ScrollView(const QRectF& frame);
    ~ScrollView() override;

    [[nodiscard]] QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);
    [[nodiscard]] QPointF contentOffset() const { return bounds().topLeft(); }
    void setContentOffset(const QPointF& offset, bool animated = false);
    // The largest offset that still shows content (never negative).
    [[nodiscard]] QPointF maximumContentOffset() const;
    // Scrolls the least distance that shows `rect` (content coordinates).
    void scrollRectToVisible(const QRectF& rect, bool animated);

    [[nodiscard]] ScrollViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] Paging paging() const { return m_paging; }
    void setPaging(Paging paging) { m_paging = paging; }
    [[nodiscard]] Bounce bounce() const { return m_bounce; }
    void setBounce(Bounce bounce) { m_bounce = bounce; }
    [[nodiscard]] bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    [[nodiscard]] bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVertical = shows; }
    [[nodiscard]] bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontal = shows; }
    [[nodiscard]] bool isDragging() const { return m_dragging; }
    // Where the indicators are now (content coordinates), for drawing and tests.
    [[nodiscard]] View* verticalScrollIndicator() const { return m_verticalIndicator; }

    void touchesBeganWithEvent(const TouchSet& touches, Event* event) override;
    void touchesMovedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, Event* event) override;
    void scrollWheel(const QPointF& delta) override;

    static constexpr double tapSlack = 10.0;

protected:
    // A touch that lifted without dragging, at a point in content coordinates.
    virtual void tappedAt(const QPointF& /*point*/) {}
    // After the offset changed (before the delegate hears it).
    virtual void contentOffsetChanged() {}
    void boundsSizeChanged() override;
    // Content above what is shown grew or shrank by `by`: the offset moves with it, also for
    // a drag under way, so what is shown stays where it is.
    void shiftContentOffset(const QPointF& by);

private:
    [[nodiscard]] QPointF clamped(const QPointF& offset) const;
    [[nodiscard]] QPointF rubberBanded(const QPointF& offset) const;
    [[nodiscard]] QPointF pageFor(const QPointF& offset) const;
    void applyOffset(const QPointF& offset);
    void endDrag();
    void showIndicators();
    void placeIndicators();

    QSizeF m_contentSize;
    ScrollViewDelegate* m_delegate = nullptr;
    Paging m_paging = Paging::Off;
    Bounce m_bounce = Bounce::On;
    bool m_scrollEnabled = true;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    bool m_tracking = false;
    bool m_dragging = false;
    QPointF m_touchStart;
    QPointF m_offsetAtTouch;
    View* m_verticalIndicator = nullptr;
    View* m_horizontalIndicator = nullptr;
    int m_indicatorGeneration = 0;
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};

} // namespace ui
