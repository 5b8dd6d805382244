#pragma once

#include "View.h"

#include <functional>
#include <vector>

namespace ui {

enum class ControlState : unsigned { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
enum class ControlEvent { TouchDown, TouchUpInside, TouchUpOutside, TouchCancel, ValueChanged };

// A view that turns touches into actions sent to its targets. While a finger is down
// the control is highlighted as long as the finger stays inside it (with some slack).
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    Control();
    explicit Control(const QRectF& frame);

    // `target` only identifies the entry for removeTarget; it is never called.
    void addTarget(const void* target, Action action, ControlEvent event);
    void removeTarget(const void* target);
    void sendActionsForControlEvent(ControlEvent event);

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    [[nodiscard]] ControlState state() const;

    void touchesBeganWithEvent(const TouchSet& touches, Event* event) override;
    void touchesMovedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, Event* event) override;

    static constexpr double touchSlack = 70.0;

protected:
    virtual void stateChanged() { setNeedsDisplay(); }
    // A completed tap inside; controls with a value change it here.
    virtual void touchUpInside() {}

private:
    [[nodiscard]] bool isInside(const TouchSet& touches) const;

    struct Entry {
        const void* target;
        Action action;
        ControlEvent event;
    };
    std::vector<Entry> m_entries;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_selected = false;
    bool m_tracking = false;
};

} // namespace ui
