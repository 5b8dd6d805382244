#pragma once

#include <QRectF>

#include <functional>

namespace ui {

class ViewController;

// Puts a modally presented controller's view on the presenter's window and takes it
// away again: full screen, or on a tablet a centred form sheet over a dimmed screen.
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
    [[nodiscard]] static bool coversPresenter(const ViewController& presented);
};

} // namespace ui
