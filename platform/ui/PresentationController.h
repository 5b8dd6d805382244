#pragma once

#include <QRectF>

#include <functional>

namespace ui {

class View;
class ViewController;
class Window;

// Puts a modally presented controller's view on the presenter's window and takes it
// away again: full screen, or on a tablet a centred form sheet over a dimmed screen.
// A form sheet takes the presented controller's preferred content size (a default one
// when it has none) and sits in a container view, the presented view's superview,
// which the presented controller may move and resize; layout passes keep its size.
// Animated presentations slide up from the bottom edge and back down.
class PresentationController {
public:
    PresentationController() = delete;

    static void present(ViewController& presenter, ViewController* presented, bool animated,
                        std::function<void()> completion);
    static void dismiss(ViewController& presenter, bool animated, std::function<void()> completion);
    // At once and without reports: the presenter or the presented one is going away.
    static void takeDown(ViewController& presenter);
    static void layoutPresentedViews(ViewController& root, const QRectF& windowBounds);

    static constexpr double duration = 0.3;
    static constexpr double formSheetWidth = 540;
    static constexpr double formSheetHeight = 620;
    static constexpr double dimmingAlpha = 0.4;

private:
    [[nodiscard]] static QRectF finalFrame(const ViewController& presented,
                                           const QRectF& windowBounds);
    // The view that moves on and off the screen: the form-sheet container or the view.
    [[nodiscard]] static View* placeInWindow(ViewController& presented, Window& window,
                                             const QRectF& frame);
    [[nodiscard]] static View* movingView(ViewController& presented);
    [[nodiscard]] static bool coversPresenter(const ViewController& presented);
};

} // namespace ui
