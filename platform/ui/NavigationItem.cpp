/*
 * Holds a title and two owned lists of bar button items, and through changed() tells the bar it is
 * attached to about every edit. The single-item setters and getters go through the list forms:
 * setting one item replaces the whole list, and the getter returns the list's first entry.
 */
#include "NavigationItem.h"

#include "NavigationBar.h"

namespace ui {
namespace {

// The pointers stay owned by the item and are valid only until that list is replaced.
std::vector<BarButtonItem*> raw(const std::vector<std::unique_ptr<BarButtonItem>>& items) {
    std::vector<BarButtonItem*> result;
    for (const auto& item : items)
        result.push_back(item.get());
    return result;
}

// A null item gives an empty list, so setting a null single item clears that side.
std::vector<std::unique_ptr<BarButtonItem>> single(std::unique_ptr<BarButtonItem> item) {
    std::vector<std::unique_ptr<BarButtonItem>> items;
    if (item)
        items.push_back(std::move(item));
    return items;
}

} // namespace

NavigationItem::NavigationItem(QString title) : m_title(std::move(title)) {}

void NavigationItem::setTitle(const QString& title) {
    m_title = title;
    changed();
}

BarButtonItem* NavigationItem::leftBarButtonItem() const {
    return m_left.empty() ? nullptr : m_left.front().get();
}

BarButtonItem* NavigationItem::rightBarButtonItem() const {
    return m_right.empty() ? nullptr : m_right.front().get();
}

void NavigationItem::setLeftBarButtonItem(std::unique_ptr<BarButtonItem> item) {
    setLeftBarButtonItems(single(std::move(item)));
}

void NavigationItem::setRightBarButtonItem(std::unique_ptr<BarButtonItem> item) {
    setRightBarButtonItems(single(std::move(item)));
}

std::vector<BarButtonItem*> NavigationItem::leftBarButtonItems() const {
    return raw(m_left);
}

std::vector<BarButtonItem*> NavigationItem::rightBarButtonItems() const {
    return raw(m_right);
}

void NavigationItem::adopt(std::vector<std::unique_ptr<BarButtonItem>>& items) {
    // Each item's owner is set before the nulls are erased, so the stored list never holds null.
    for (auto& item : items)
        if (item)
            item->setOwner(this);
    std::erase(items, nullptr);
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) {
    adopt(items);
    m_left = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) {
    adopt(items);
    m_right = std::move(items);
    changed();
}

void NavigationItem::changed() const {
    // With no bar set, a change is only stored.
    if (m_bar)
        m_bar->itemsChanged();
}

} // namespace ui
