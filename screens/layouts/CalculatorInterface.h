#pragma once

#include <QSizeF>

#include <memory>

class CalculatorViewController;

namespace ui {
class View;
}

// An interface file of the calculator screen: builds the view tree, fills the
// controller's outlets and connects the keys to its actions.
class CalculatorInterface {
public:
    virtual ~CalculatorInterface() = default;

    [[nodiscard]] virtual std::unique_ptr<ui::View> load(CalculatorViewController& owner) = 0;
    // Starts decoding pictures load() needs, so they decode side by side while it builds
    // the views.
    virtual void preloadImages() {}
    // Places the views for the root view's new size.
    virtual void layout(CalculatorViewController& owner, const QSizeF& size) = 0;

protected:
    CalculatorInterface() = default;
    CalculatorInterface(const CalculatorInterface&) = default;
    CalculatorInterface& operator=(const CalculatorInterface&) = default;
};
