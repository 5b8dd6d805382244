#pragma once

#include "NavigationItem.h"
#include "View.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Button;

enum class BarStyle { Default, Black };

// The bar across the top of a screen: it shows its top item's title in the middle
// and that item's bar buttons at the sides. With an item beneath the top one and no
// left buttons, a back button titled after that item appears; tapping it runs the
// back handler (by default the bar pops its top item).
class NavigationBar : public View {
public:
    NavigationBar();
    explicit NavigationBar(const QRectF& frame);
    ~NavigationBar() override;

    [[nodiscard]] BarStyle barStyle() const { return m_style; }
    void setBarStyle(BarStyle style);
    void pushNavigationItem(std::unique_ptr<NavigationItem> item, bool animated);
    std::unique_ptr<NavigationItem> popNavigationItem(bool animated);
    void setItems(std::vector<std::unique_ptr<NavigationItem>> items, bool animated);
    [[nodiscard]] NavigationItem* topItem() const;
    [[nodiscard]] NavigationItem* backItem() const;
    [[nodiscard]] std::size_t itemCount() const { return m_items.size(); }
    void setBackHandler(std::function<void()> handler) { m_backHandler = std::move(handler); }

    // The buttons now shown, left to right (the back button included).
    [[nodiscard]] std::vector<Button*> buttons() const;
    void itemsChanged();

    [[nodiscard]] QSizeF sizeThatFits(const QSizeF& size) const override {
        return {size.width(), height};
    }
    void layoutSubviews() override;
    void draw(QPainter& painter) const override;

    static constexpr double height = 44.0;

protected:
    void boundsSizeChanged() override { setNeedsLayout(); }

private:
    struct Shown {
        Button* button;
        bool left;
    };

    void rebuild();
    void addButton(const QString& title, bool bold, bool enabled, bool left,
                   std::function<void()> action);
    void goBack();
    // The room the title has between the buttons at the sides.
    [[nodiscard]] QRectF titleSpace() const;
    void drawTitleBetweenButtons(QPainter& painter, const QString& title,
                                 const QRectF& space) const;

    BarStyle m_style = BarStyle::Default;
    std::vector<std::unique_ptr<NavigationItem>> m_items;
    std::vector<Shown> m_buttons;
    std::function<void()> m_backHandler;
};

} // namespace ui
