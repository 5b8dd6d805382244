#pragma once

#include "AnimationDelegate.h"
#include "View.h"

#include <vector>

class ViewTabObserver;

// The handle of a side panel: the user drags the tab sideways and the panel (the
// content view) follows between a closed position on the left and an open one on the
// right. On release the tab finishes the move from the speed and direction of the last
// movement, and at the end of a move it tells its observers which end it reached.
// The tab can also scale itself and its panel; positions are x coordinates of the
// panel's centre in the tab's superview.
class ViewTab : public ui::View, public ui::AnimationDelegate {
public:
    ViewTab();
    explicit ViewTab(const QRectF& frame);
    ~ViewTab() override;

    // The panel moved with the tab; the view tree owns it.
    [[nodiscard]] ui::View* contentView() const { return m_contentView; }
    void setContentView(ui::View* view);
    // Observers are told in the order added; one added twice is told twice.
    void addViewTabObserver(ViewTabObserver* observer);

    void setScale(const QPointF& scale);
    [[nodiscard]] bool isScalingEnabled() const { return m_isScalingEnabled; }
    void setIsScalingEnabled(bool enabled);
    void scaleUpdated();

    // The getters give scaled values while scaling is enabled; the setters take unscaled ones.
    [[nodiscard]] double viewMinX() const;
    void setViewMinX(double x) { m_viewMinX = x; }
    [[nodiscard]] double viewMaxX() const;
    void setViewMaxX(double x) { m_viewMaxX = x; }
    [[nodiscard]] QPointF viewTabOffset() const;
    void setViewTabOffset(const QPointF& offset) { m_viewTabOffset = offset; }
    [[nodiscard]] QPointF tabTouchOffset() const { return m_tabTouchOffset; }
    void setTabTouchOffset(const QPointF& offset) { m_tabTouchOffset = offset; }
    void adjustMinAndMaxXToPercentOfScreenWhenOpenAndContentViewPointsVisibleWhenClosed(
        float fractionOfScreen, float pointsVisible);

    void touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void touchesMovedWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void touchesEndedWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void touchesCancelledWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void finishTouch();

    void animateToLeft(float duration);
    void animateToRight(float duration);
    void animateToLeftAndNotifyObservers(float duration, bool notify);
    void animateToRightAndNotifyObservers(float duration, bool notify);
    void animationDidStopFinishedContext(const std::optional<std::string>& identifier,
                                         bool finished, void* context) override;

    // A move the observers will hear of is under way (a tap's or a drag's end).
    [[nodiscard]] bool isMovingForObservers() const { return m_movesToReport > 0; }

    static constexpr const char* moveToLeftIdentifier = "moveToLeft";
    static constexpr const char* moveToRightIdentifier = "moveToRight";

private:
    void sharedInit();
    void endTouch();
    void animateTo(double (ViewTab::*position)() const, float duration,
                   std::optional<std::string> identifier);
    void setPanelX(double x);
    void setInteraction(bool enabled);
    void bringContentInFrontOfOtherPanels();
    [[nodiscard]] double effectiveX(double x) const;
    [[nodiscard]] double panelCenterY() const;

    ui::View* m_contentView = nullptr;
    double m_viewMinX = -92;
    double m_viewMaxX = 138;
    QPointF m_viewTabOffset;
    QPointF m_tabTouchOffset;
    bool m_isMoveButtonPressed = false;
    bool m_hasMoved = false;
    double m_deltaX = 0;
    double m_deltaT = 0;
    double m_timeTouchUpdated = 0;
    std::vector<ViewTabObserver*> m_observers;
    QTransform m_currentTransform;
    bool m_isScalingEnabled = true;
    int m_movesToReport = 0;
};
