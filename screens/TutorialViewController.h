#pragma once

#include "Orientation.h"
#include "TutorialInterface.h"
#include "ViewController.h"

#include <QRectF>

#include <array>
#include <functional>
#include <memory>

namespace ui {
class Control;
class Label;
class OverlayView;
class View;
} // namespace ui

// The help overlay of the tablet screen: three hints over the calculator, one
// arrangement per orientation. It grows out of a small rectangle near the top right
// corner, fades its hints in, and a tap back into that rectangle shrinks it there and
// fades it away. Its view is laid on top of the calling screen's view and takes the keys
// while shown: Escape leaves it as a tap does, other keys do nothing. The overlay keeps
// itself alive until it has gone.
class TutorialViewController : public ui::ViewController {
public:
    using CompletionHandler = std::function<void()>;

    // The entrance is always animated; the flag is kept for the callers' sake.
    static void showTutorialCompletionHandlerAnimated(ui::ViewController* controller,
                                                      CompletionHandler completionHandler,
                                                      bool animated);

    TutorialViewController();
    ~TutorialViewController() override;

    void exitButtonPressed(ui::Control& sender);
    void hideTutorial();
    void rotateToOrientation(ui::InterfaceOrientation orientation);

    void loadView() override;
    void viewWillLayoutSubviews() override;

    [[nodiscard]] bool isExiting() const { return m_isExiting; }
    [[nodiscard]] ui::View* portraitView() const { return m_outlets.portraitView; }
    [[nodiscard]] ui::View* landscapeView() const { return m_outlets.landscapeView; }
    // The six hint views: settings, swipe and rotate, portrait then landscape.
    [[nodiscard]] std::array<ui::Label*, 6> hintViews() const;
    // The overlays now on screen; for tests.
    [[nodiscard]] static std::size_t liveCount();
    // Drops every overlay still kept alive, so one test's overlay never reaches the next.
    static void forgetAll();

    static constexpr QRectF portraitSmallFrame{675, 64, 85, 65};
    static constexpr QRectF landscapeSmallFrame{932, 44, 63, 95};
    // The widths of the tablet screen the small rectangles are given for.
    static constexpr double portraitDesignWidth = 768;
    static constexpr double landscapeDesignWidth = 1024;
    static constexpr double growDuration = 0.5;
    static constexpr double hintFadeInDuration = 0.5;
    static constexpr double hintFadeOutDuration = 0.2;
    static constexpr double shrinkDuration = 0.5;
    static constexpr double fadeOutDuration = 0.5;
    // The banner's "remove ads" and "hide ad" buttons stand this high above it.
    static constexpr double adButtonsHeight = 20;

private:
    void show(ui::ViewController& caller);
    void leave();
    void setHintsAlpha(double alpha);
    [[nodiscard]] QRectF smallFrameOfShownView() const;
    [[nodiscard]] QRectF smallFrame(bool portrait) const;
    [[nodiscard]] QSizeF windowSize() const;

    bool m_isExiting = false;
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
    CompletionHandler m_completionHandler;
    TutorialInterface::Outlets m_outlets;
    ui::OverlayView* m_overlay = nullptr;
};
