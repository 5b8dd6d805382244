/*
 * Runs the single shared edit menu. offeredItems keeps the standard and custom items that some
 * responder on the chain can perform now. setMenuVisibleAnimated puts a MenuBarView into the key
 * window, wired to choose and hide. hide removes it and posts the hide notification, and
 * menuViewDestroyed clears the pointer when the window destroys the view.
 */
#include "MenuController.h"

#include "Application.h"
#include "EditAction.h"
#include "MenuBarView.h"
#include "Responder.h"
#include "View.h"
#include "Window.h"

#include "NotificationCenter.h"

namespace ui {

MenuController& MenuController::shared() {
    static MenuController* controller = new MenuController; // lives to the end of the process
    return *controller;
}

void MenuController::setTargetRectInView(const QRectF& rect, const View* view) {
    // Without a view in a window, the rectangle is kept as given.
    m_target = view && view->window() ? view->convertRectToView(rect, nullptr) : rect;
}

Responder* MenuController::targetForAction(const std::string& action) const {
    // Walks from the first responder along nextResponder; the first that can perform the action is
    // taken.
    for (Responder* r = Responder::currentFirstResponder(); r; r = r->nextResponder())
        if (r->canPerformActionWithSender(action, this))
            return r;
    return nullptr;
}

std::vector<MenuItem> MenuController::offeredItems() const {
    std::vector<MenuItem> offered;
    const std::vector<MenuItem> standard{{QStringLiteral("Copy"), EditAction::copy},
                                         {QStringLiteral("Paste"), EditAction::paste}};
    for (const std::vector<MenuItem>* list : {&standard, &m_items})
        for (const MenuItem& item : *list)
            if (targetForAction(item.action))
                offered.push_back(item);
    return offered;
}

void MenuController::setMenuVisibleAnimated(bool visible, bool) {
    if (!visible) {
        hide();
        return;
    }
    Window* window = Application::shared().keyWindow();
    const std::vector<MenuItem> offered = offeredItems();
    // Nothing to offer, or no key window: an already shown menu stays as it is.
    if (!window || offered.empty())
        return;
    if (m_view) {
        // Shown again (new items or target): the old bar goes quietly.
        MenuBarView* old = m_view;
        // The pointer is cleared first, so no hide notification is posted for the replaced bar.
        m_view = nullptr;
        (void)old->removeFromSuperview();
    }
    m_view = window->addSubview(std::make_unique<MenuBarView>(
        window->bounds(), offered, m_target, [this](const MenuItem& item) { choose(item); },
        [this] { hide(); }));
    NotificationCenter::defaultCenter().postNotificationName(
        UIMenuControllerDidShowMenuNotification, this);
}

void MenuController::choose(const MenuItem& item) {
    // The target is looked up again at choosing time; with none, nothing is performed, but the
    // menu still hides.
    if (Responder* target = targetForAction(item.action))
        (void)target->performActionWithSender(item.action, this);
    hide();
}

void MenuController::hide() {
    if (!m_view)
        return;
    MenuBarView* view = m_view;
    // Cleared before removal, so the destructor's menuViewDestroyed finds no match and a repeated
    // hide returns early.
    m_view = nullptr;
    (void)view->removeFromSuperview(); // the window owned it: destroyed here
    NotificationCenter::defaultCenter().postNotificationName(
        UIMenuControllerDidHideMenuNotification, this);
}

void MenuController::menuViewDestroyed(const MenuBarView* view) {
    if (m_view == view)
        m_view = nullptr;
}

} // namespace ui
