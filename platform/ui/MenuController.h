#pragma once

#include "MenuItem.h"

#include <QRectF>

#include <vector>

namespace ui {

class MenuBarView;
class Responder;
class View;

// The shared edit menu. Shown, it offers the standard Copy and Paste and then its
// own items, each only when a responder on the chain from the first responder can
// perform that action now; a chosen item's action goes to that responder, then the
// menu hides. A touch anywhere else hides it too. Showing and hiding post
// UIMenuControllerDidShowMenuNotification and UIMenuControllerDidHideMenuNotification.
class MenuController {
public:
    static MenuController& shared();

    [[nodiscard]] const std::vector<MenuItem>& menuItems() const { return m_items; }
    void setMenuItems(std::vector<MenuItem> items) { m_items = std::move(items); }
    // The rectangle to point at, in `view`'s coordinates (taken into the window now).
    void setTargetRectInView(const QRectF& rect, const View* view);
    [[nodiscard]] bool isMenuVisible() const { return m_view != nullptr; }
    // With nothing to offer the menu does not show.
    void setMenuVisibleAnimated(bool visible, bool animated);
    // What the menu would offer now, in order.
    [[nodiscard]] std::vector<MenuItem> offeredItems() const;
    [[nodiscard]] MenuBarView* menuView() const { return m_view; }
    // The responder on the chain from the first responder that can perform `action`.
    [[nodiscard]] Responder* targetForAction(const std::string& action) const;

    void menuViewDestroyed(const MenuBarView* view);

private:
    MenuController() = default;
    void choose(const MenuItem& item);
    void hide();

    std::vector<MenuItem> m_items;
    QRectF m_target;
    MenuBarView* m_view = nullptr;
};

} // namespace ui
