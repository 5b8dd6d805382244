#pragma once

#include <QRectF>

#include <functional>
#include <memory>

namespace ui {
class Control;
class Label;
class OverlayView;
class View;
} // namespace ui

// The tutorial overlay's interface file: a see-through dark overlay (which takes the keys
// while shown) holding one
// arrangement of the three hints per orientation, each with the exit control over
// the small rectangle that the overlay grows from.
class TutorialInterface {
public:
    struct Outlets {
        ui::View* portraitView = nullptr;
        ui::View* landscapeView = nullptr;
        ui::Label* settingsTextPortrait = nullptr;
        ui::Label* settingsTextLandscape = nullptr;
        ui::Label* swipeTextPortrait = nullptr;
        ui::Label* swipeTextLandscape = nullptr;
        ui::Label* rotateTextPortrait = nullptr;
        ui::Label* rotateTextLandscape = nullptr;
    };
    using ExitAction = std::function<void(ui::Control&)>;

    [[nodiscard]] static std::unique_ptr<ui::OverlayView> load(Outlets& outlets,
                                                               const ExitAction& exit,
                                                               const QRectF& portraitExit,
                                                               const QRectF& landscapeExit);

    // Lays the rotate hint out at its width: centred where it was designed, or higher, as
    // far as its lines (however many the width wraps it into) need to end above `bottom`.
    static void placeRotateHint(ui::Label& hint, double arrangementHeight, double bottom);

private:
    static std::unique_ptr<ui::View> makeArrangement(double width, double height,
                                                     const QRectF& exitFrame,
                                                     const ExitAction& exit, ui::Label*& settings,
                                                     ui::Label*& swipe, ui::Label*& rotate);
    static std::unique_ptr<ui::Label> makeHint(const QRectF& frame);
};
