#pragma once

#include "PopoverArrowDirection.h"

#include <QRectF>
#include <QSizeF>

#include <memory>

namespace ui {

class OverlayView;
class PopoverControllerDelegate;
class PopoverFrameView;
class View;
class ViewController;

// Shows a controller's view in a bubble whose arrow points at a rectangle of a view.
// The content controller is not owned: it must outlive the showing. A touch outside
// the bubble asks the delegate and closes the popover (and tells it) only on yes;
// closing by code tells nothing. Destroying a shown popover takes it away at once.
class PopoverController {
public:
    explicit PopoverController(ViewController* content);
    ~PopoverController();
    PopoverController(const PopoverController&) = delete;
    PopoverController& operator=(const PopoverController&) = delete;

    [[nodiscard]] ViewController* contentViewController() const { return m_content; }
    void setContentViewController(ViewController* content);
    // The explicit size when set, else the content's preferred size, else 320 x 480.
    [[nodiscard]] QSizeF popoverContentSize() const;
    void setPopoverContentSize(const QSizeF& size, bool animated);
    [[nodiscard]] PopoverControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(PopoverControllerDelegate* delegate) { m_delegate = delegate; }

    void presentPopoverFromRectInView(const QRectF& rect, View* view,
                                      PopoverArrowDirection permitted, bool animated);
    void dismissPopoverAnimated(bool animated);
    [[nodiscard]] bool isPopoverVisible() const { return m_overlay != nullptr && !m_dismissing; }
    [[nodiscard]] PopoverArrowDirection popoverArrowDirection() const;
    // The bubble while shown, for tests and snapshots.
    [[nodiscard]] PopoverFrameView* frameView() const { return m_frame; }

    static constexpr double fadeDuration = 0.2;

private:
    void outsideTouch();
    void attachContent();
    void layOut(bool animated);
    void takeDown();

    ViewController* m_content;
    PopoverControllerDelegate* m_delegate = nullptr;
    QSizeF m_size;
    OverlayView* m_overlay = nullptr;
    PopoverFrameView* m_frame = nullptr;
    View* m_anchorView = nullptr;
    QRectF m_anchorRect;
    PopoverArrowDirection m_permitted = PopoverArrowDirection::Any;
    bool m_dismissing = false;
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};

} // namespace ui
