#pragma once

#include "Orientation.h"
#include "Responder.h"

#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class TransitionCoordinator;
class View;

enum class ModalPresentationStyle { FullScreen, FormSheet };

// Manages one view: loads it on first use, tells of its appearance and disappearance,
// holds child controllers, presents others modally and answers rotation questions.
//
// Rotation reports: before a rotation the window sends willRotate...; then
// viewWillTransitionToSize... (this base class only passes it on to children and to a
// presented controller). A controller that wants willAnimateRotation... and
// didRotate... sends them from its own size-transition handler, as the platform's
// newer systems leave that to it.
class ViewController : public Responder {
public:
    ViewController();
    ~ViewController() override;

    // The view, loaded on first use (loadView, then viewDidLoad).
    [[nodiscard]] View* view();
    [[nodiscard]] View* viewIfLoaded() const { return m_view.get(); }
    [[nodiscard]] bool isViewLoaded() const { return m_view != nullptr; }
    virtual void setView(std::unique_ptr<View> view);
    // Under memory pressure: a view in no window is dropped, then viewDidUnload.
    void didReceiveMemoryWarning();

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewDidUnload() {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    // Calls the will/did pair around a change of visibility, for this and its children.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    [[nodiscard]] bool isVisible() const { return m_appearance == Appearance::Appeared; }

    // Children are owned by their parent.
    ViewController* addChildViewController(std::unique_ptr<ViewController> child);
    std::unique_ptr<ViewController> removeFromParentViewController();
    [[nodiscard]] ViewController* parentViewController() const { return m_parent; }
    [[nodiscard]] std::vector<ViewController*> childViewControllers() const;

    // Modal presentation. The presented controller stays owned by the caller; one that
    // is destroyed while presented is taken off the screen first.
    void presentViewController(ViewController* controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presents, or this controller when it is presented;
    // with neither, nothing happens.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    [[nodiscard]] ViewController* presentedViewController() const { return m_presented; }
    [[nodiscard]] ViewController* presentingViewController() const { return m_presenting; }
    [[nodiscard]] ModalPresentationStyle modalPresentationStyle() const {
        return m_presentationStyle;
    }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    [[nodiscard]] bool isBeingDismissed() const { return m_beingDismissed; }
    // Escape while this controller is in front as a form sheet: it leaves with nothing
    // chosen. By default it is dismissed; a controller that reports an answer on leaving
    // gives its cancelling one.
    virtual void escapeFromFormSheet() { dismissViewControllerAnimated(true); }

    // Shown by a navigation bar when this controller is on a navigation stack.
    [[nodiscard]] const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    // The size a popover or a form sheet gives the view; an empty size leaves it to them.
    [[nodiscard]] virtual QSizeF preferredContentSize() const { return {}; }

    // Orientation.
    [[nodiscard]] InterfaceOrientation interfaceOrientation() const;
    [[nodiscard]] virtual bool shouldAutorotate() const { return true; }
    [[nodiscard]] virtual InterfaceOrientationMask supportedInterfaceOrientations() const;
    [[nodiscard]] virtual bool
    shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const;
    // Nothing draws a status bar on the desktop; the answer is kept for the screens.
    [[nodiscard]] virtual bool prefersStatusBarHidden() const { return false; }
    virtual void willRotateToInterfaceOrientationDuration(InterfaceOrientation orientation,
                                                          double duration);
    virtual void willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation orientation,
                                                                   double duration);
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation fromOrientation);
    virtual void
    viewWillTransitionToSizeWithTransitionCoordinator(const QSizeF& size,
                                                      TransitionCoordinator& coordinator);
    static void attemptRotationToDeviceOrientation();

    [[nodiscard]] Responder* nextResponder() const override;

private:
    friend class PresentationController;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    std::unique_ptr<View> m_view;
    QString m_title;
    ViewController* m_parent = nullptr;
    std::vector<std::unique_ptr<ViewController>> m_children;
    ViewController* m_presented = nullptr;
    ViewController* m_presenting = nullptr;
    std::unique_ptr<View> m_dimmingView;
    std::unique_ptr<View> m_formSheetContainer; // holds the view while it is a form sheet
    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::FullScreen;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_appearanceAnimated = false;
    bool m_beingDismissed = false;
    // Lets a pending presentation report check that this controller still exists.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};

} // namespace ui
