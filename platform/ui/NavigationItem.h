#pragma once

#include "BarButtonItem.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {

class NavigationBar;

// What a navigation bar shows for one screen: a title and bar buttons on the left
// and on the right (the first of each list nearest the edge).
class NavigationItem {
public:
    explicit NavigationItem(QString title = {});
    NavigationItem(const NavigationItem&) = delete;
    NavigationItem& operator=(const NavigationItem&) = delete;

    [[nodiscard]] const QString& title() const { return m_title; }
    void setTitle(const QString& title);

    [[nodiscard]] BarButtonItem* leftBarButtonItem() const;
    void setLeftBarButtonItem(std::unique_ptr<BarButtonItem> item);
    [[nodiscard]] BarButtonItem* rightBarButtonItem() const;
    void setRightBarButtonItem(std::unique_ptr<BarButtonItem> item);
    [[nodiscard]] std::vector<BarButtonItem*> leftBarButtonItems() const;
    void setLeftBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items);
    [[nodiscard]] std::vector<BarButtonItem*> rightBarButtonItems() const;
    void setRightBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items);

    // The bar showing this item, told of changes.
    void setBar(NavigationBar* bar) { m_bar = bar; }
    void changed() const;

private:
    void adopt(std::vector<std::unique_ptr<BarButtonItem>>& items);

    QString m_title;
    std::vector<std::unique_ptr<BarButtonItem>> m_left;
    std::vector<std::unique_ptr<BarButtonItem>> m_right;
    NavigationBar* m_bar = nullptr;
};

} // namespace ui
