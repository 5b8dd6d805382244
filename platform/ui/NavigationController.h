#pragma once

#include "ViewController.h"

#include <QRectF>

#include <memory>
#include <vector>

namespace ui {

class NavigationBar;
class NavigationControllerDelegate;

// A stack of screens under a navigation bar. Pushing slides the new screen in from
// the right, popping slides it back out; the stack owns its screens, and a popped
// one is destroyed once it has left. Only the top screen is a child controller, so
// only it hears of appearances. The delegate hears will-show before a change and
// did-show after it (also when the stack itself appears).
//
// Stand-in limit: the bar shows each screen's title and a back button; screens on the
// stack have no bar buttons of their own.
class NavigationController : public ViewController {
public:
    NavigationController();
    explicit NavigationController(std::unique_ptr<ViewController> root);
    ~NavigationController() override;

    [[nodiscard]] NavigationControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(NavigationControllerDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] NavigationBar* navigationBar();
    [[nodiscard]] std::vector<ViewController*> viewControllers() const;
    [[nodiscard]] ViewController* topViewController() const { return m_top; }
    void setViewControllers(std::vector<std::unique_ptr<ViewController>> controllers,
                            bool animated);
    void pushViewController(std::unique_ptr<ViewController> controller, bool animated);
    // Does nothing with one screen left or while a change is under way.
    void popViewControllerAnimated(bool animated);
    [[nodiscard]] bool isTransitioning() const { return m_transitioning; }
    // The navigation controller a screen is on (through its parents), or none.
    [[nodiscard]] static NavigationController* of(const ViewController& controller);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    static constexpr double transitionDuration = 0.3;

private:
    enum class Direction { Push, Pop };

    [[nodiscard]] QRectF contentFrame();
    [[nodiscard]] bool isOnScreen() const;
    void refreshBar();
    void transition(std::unique_ptr<ViewController> incoming, Direction direction, bool animated);
    void finishTransition(ViewController* incoming, std::unique_ptr<ViewController> leaving,
                          bool onScreen, bool animated);

    NavigationControllerDelegate* m_delegate = nullptr;
    NavigationBar* m_bar = nullptr;
    std::vector<std::unique_ptr<ViewController>> m_below;
    ViewController* m_top = nullptr;
    bool m_transitioning = false;
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};

} // namespace ui
