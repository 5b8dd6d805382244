/*
 * Builds the tablet screen's tutorial overlay and animates it from a small rectangle out to cover
 * the window, then back. A static KeptAlive set owns each overlay from showing until its exit
 * completes. The exit runs leave, then hideTutorial, then the completion handler, then release on
 * the next loop turn. Orientation notifications switch between the portrait and landscape
 * arrangements. Animation completions check a weak copy of m_lifeToken, so they do nothing once
 * the overlay is destroyed.
 */
#include "TutorialViewController.h"

#include "KeptAlive.h"
#include "Button.h"
#include "Label.h"
#include "Localization.h"
#include "NotificationCenter.h"
#include "OstrellAdManager.h"
#include "OverlayView.h"
#include "RunLoop.h"
#include "TutorialInterface.h"
#include "View.h"
#include "Window.h"

#include <algorithm>
#include <memory>

namespace {

// The overlays on screen: each lives from its showing until it has gone.
KeptAlive<TutorialViewController>& liveOverlays() {
    // A function-local static, made on first use.
    static KeptAlive<TutorialViewController> overlays;
    return overlays;
}

QString localized(const char* english) {
    return Localization::localizedString(QString::fromUtf8(english));
}

} // namespace

void TutorialViewController::showTutorialCompletionHandlerAnimated(
    ui::ViewController* controller, CompletionHandler completionHandler, bool /*animated*/) {
    // With a null caller nothing is shown and the completion handler is never called.
    if (!controller)
        return;
    auto overlay = std::make_unique<TutorialViewController>();
    overlay->m_completionHandler = std::move(completionHandler);
    // adopt takes ownership and returns the overlay, so it lives on after this function returns.
    liveOverlays().adopt(std::move(overlay))->show(*controller);
}

std::size_t TutorialViewController::liveCount() {
    return liveOverlays().size();
}

void TutorialViewController::forgetAll() {
    // Any overlay destroyed here has its life token expired, so its pending animation ends do
    // nothing.
    liveOverlays().clear();
}

TutorialViewController::TutorialViewController() {
    // Registered with this as the observer; the destructor removes it, so the handler never runs
    // on a freed overlay.
    NotificationCenter::defaultCenter().addObserverForName(
        this, UIApplicationWillChangeStatusBarOrientationNotification,
        [this](const Notification& notification) {
            // The new orientation arrives as an int in the notification's user info.
            rotateToOrientation(static_cast<ui::InterfaceOrientation>(
                notification.userInfo.value(UIApplicationStatusBarOrientationUserInfoKey).toInt()));
        });
}

TutorialViewController::~TutorialViewController() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

void TutorialViewController::loadView() {
    auto overlay = TutorialInterface::load(
        m_outlets, [this](ui::Control& sender) { exitButtonPressed(sender); }, portraitSmallFrame,
        landscapeSmallFrame);
    // Escape takes the same path as the exit button; leave ignores a second call.
    overlay->setEscapeHandler([this] { leave(); });
    m_overlay = overlay.get();
    setView(std::move(overlay));
    // Grown, it keeps covering the window as the window changes; the arrangements are
    // fitted to the window at each layout.
    view()->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
}

QSizeF TutorialViewController::windowSize() const {
    // Prefers the window, then the parent view; the size is empty before the view is placed in
    // either, and callers then skip layout.
    const ui::View* overlay = viewIfLoaded();
    if (overlay && overlay->window())
        return overlay->window()->bounds().size();
    if (overlay && overlay->superview())
        return overlay->superview()->bounds().size();
    return {};
}

// Each arrangement takes the window's size, so its hints lie inside the window whatever
// its width.
void TutorialViewController::viewWillLayoutSubviews() {
    const QSizeF size = windowSize();
    if (size.isEmpty())
        return;
    // Both arrangements are sized, the hidden one too, so a rotation shows one that is already
    // fitted.
    for (ui::View* arrangement : {m_outlets.portraitView, m_outlets.landscapeView})
        arrangement->setFrame(QRectF(QPointF(0, 0), size));
    // The lowest hint keeps clear of the banner at the bottom and of its buttons, also when
    // a narrow window wraps it onto more lines.
    const double bottom =
        size.height() - OstrellAdManager::requestedAdSize().height() - adButtonsHeight;
    for (ui::Label* hint : {m_outlets.rotateTextPortrait, m_outlets.rotateTextLandscape})
        TutorialInterface::placeRotateHint(*hint, size.height(), bottom);
}

// The small rectangles lie over the settings ribbon of the tablet screen; in a window
// narrower than the screen the ribbon keeps its distance from the right edge, and so do
// they.
QRectF TutorialViewController::smallFrame(bool portrait) const {
    const QRectF frame = portrait ? portraitSmallFrame : landscapeSmallFrame;
    const double designWidth = portrait ? portraitDesignWidth : landscapeDesignWidth;
    const double width = windowSize().width();
    // Example: a portrait window 700 wide against 768 shifts the frame by −68, so x goes from 675
    // to 607; wider windows or an unknown width keep the design frame.
    return width > 0 && width < designWidth ? frame.translated(width - designWidth, 0) : frame;
}

std::array<ui::Label*, 6> TutorialViewController::hintViews() const {
    return {m_outlets.settingsTextPortrait, m_outlets.swipeTextPortrait,
            m_outlets.rotateTextPortrait,   m_outlets.settingsTextLandscape,
            m_outlets.swipeTextLandscape,   m_outlets.rotateTextLandscape};
}

void TutorialViewController::show(ui::ViewController& caller) {
    ui::View* overlay = view();
    const QString settings = localized("Touch here for settings");
    const QString swipe = localized("Swipe up to change calculators");
    const QString rotate = localized("Rotate the iPad to hide or show the notes and log");
    for (ui::Label* hint : {m_outlets.settingsTextPortrait, m_outlets.settingsTextLandscape})
        hint->setText(settings);
    for (ui::Label* hint : {m_outlets.swipeTextPortrait, m_outlets.swipeTextLandscape})
        hint->setText(swipe);
    for (ui::Label* hint : {m_outlets.rotateTextPortrait, m_outlets.rotateTextLandscape})
        hint->setText(rotate);

    const bool portrait = ui::isPortrait(caller.interfaceOrientation());
    m_outlets.landscapeView->setHidden(portrait);
    m_outlets.portraitView->setHidden(!portrait);
    // Starts half transparent at the small rectangle and reaches full opacity as it grows.
    overlay->setAlpha(0.5);
    ui::View* parent = caller.view();
    parent->addSubview(overlay);
    parent->bringSubviewToFront(overlay);
    // Set after the view is added, so windowSize can find its window or superview.
    overlay->setFrame(smallFrame(portrait));
    // Called directly so the arrangements and hints are placed before the grow animation starts.
    viewWillLayoutSubviews();
    // The hints stay hidden until the grow ends, then fade in.
    setHintsAlpha(0.0);

    const QRectF windowBounds = parent->window() ? parent->window()->bounds() : parent->bounds();
    // A square of the longer side covers the window in either orientation; for example, 768 by
    // 1024 gives 1024 by 1024.
    const double side = std::max(static_cast<float>(windowBounds.width()),
                                 static_cast<float>(windowBounds.height()));
    const std::weak_ptr<int> alive = m_lifeToken;
    ui::View::animateWithDuration(
        growDuration,
        [overlay, side] {
            overlay->setFrame(QRectF(0, 0, side, side));
            overlay->setAlpha(1.0);
        },
        [this, alive](bool) {
            if (!alive.expired())
                ui::View::animateWithDuration(hintFadeInDuration, [this] { setHintsAlpha(1.0); });
        });
}

void TutorialViewController::setHintsAlpha(double alpha) {
    for (ui::Label* hint : hintViews())
        hint->setAlpha(alpha);
}

QRectF TutorialViewController::smallFrameOfShownView() const {
    if (!m_outlets.portraitView->isHidden())
        return smallFrame(true);
    if (!m_outlets.landscapeView->isHidden())
        return smallFrame(false);
    // With neither arrangement shown, it shrinks to the frame it has now, so it does not move.
    return viewIfLoaded()->frame();
}

void TutorialViewController::exitButtonPressed(ui::Control& /*sender*/) {
    leave();
}

void TutorialViewController::leave() {
    // A second tap or Escape during the exit is ignored.
    if (m_isExiting)
        return;
    m_isExiting = true;
    // Keys typed while it goes reach the screen.
    m_overlay->setClosing();
    const std::weak_ptr<int> alive = m_lifeToken;
    ui::View::animateWithDuration(
        hintFadeOutDuration, [this] { setHintsAlpha(0.0); },
        [this, alive](bool) {
            if (alive.expired())
                return;
            ui::View* overlay = view();
            // Chosen once the hints are gone, so a rotation during that fade is taken into
            // account.
            const QRectF small = smallFrameOfShownView();
            ui::View::animateWithDuration(
                shrinkDuration,
                [overlay, small] {
                    overlay->setFrame(small);
                    overlay->setAlpha(0.5);
                },
                [this, alive](bool) {
                    if (!alive.expired())
                        hideTutorial();
                });
        });
}

void TutorialViewController::hideTutorial() {
    ui::View* overlay = view();
    const std::weak_ptr<int> alive = m_lifeToken;
    ui::View::animateWithDuration(
        fadeOutDuration, [overlay] { overlay->setAlpha(0.0); },
        [this, alive](bool) {
            if (alive.expired())
                return;
            view()->removeFromSuperview();
            // The handler is moved out before it is called, so it runs at most once.
            CompletionHandler completion = std::move(m_completionHandler);
            m_completionHandler = nullptr;
            if (completion)
                completion();
            // Ended on the next turn of the loop: the animation that called this still
            // holds the overlay's view.
            RunLoop::main().post([this, alive] {
                if (alive.expired())
                    return;
                // The last step; after it this overlay may be destroyed.
                liveOverlays().release(this);
            });
        });
}

void TutorialViewController::rotateToOrientation(ui::InterfaceOrientation orientation) {
    // Before the view is loaded there are no arrangements to switch; show picks the orientation
    // itself.
    if (!isViewLoaded())
        return;
    const bool landscape = ui::isLandscape(orientation);
    m_outlets.landscapeView->setHidden(!landscape);
    m_outlets.portraitView->setHidden(landscape);
}
