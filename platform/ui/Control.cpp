/*
 * Turns a touch sequence into highlight changes and target actions. A begin starts tracking and
 * sends TouchDown. A move sets the highlight by whether the first touch is within slack of the
 * bounds. An end or cancel stops tracking and sends the matching event. Touches on a disabled
 * control, and untracked ones, go to View. The state setters call stateChanged only when the value
 * actually changes.
 */
#include "Control.h"

#include "Touch.h"

namespace ui {

Control::Control() {
    setOpaque(false);
}

Control::Control(const QRectF& frame) : View(frame) {
    setOpaque(false);
}

void Control::addTarget(const void* target, Action action, ControlEvent event) {
    m_entries.push_back(Entry{target, std::move(action), event});
}

// Removes every entry for that target, whatever its event.
void Control::removeTarget(const void* target) {
    std::erase_if(m_entries, [target](const Entry& e) { return e.target == target; });
}

void Control::sendActionsForControlEvent(ControlEvent event) {
    // Copied first: an action may remove targets or even destroy this control.
    std::vector<Action> actions;
    for (const Entry& entry : m_entries)
        if (entry.event == event && entry.action)
            actions.push_back(entry.action);
    for (const Action& action : actions)
        action(*this);
}

void Control::setEnabled(bool enabled) {
    if (enabled != m_enabled) {
        m_enabled = enabled;
        stateChanged();
    }
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted != m_highlighted) {
        m_highlighted = highlighted;
        stateChanged();
    }
}

void Control::setSelected(bool selected) {
    if (selected != m_selected) {
        m_selected = selected;
        stateChanged();
    }
}

// Flags are ORed together: highlighted and disabled give 3, and no flag gives Normal (0).
ControlState Control::state() const {
    unsigned s = 0;
    if (m_highlighted)
        s |= static_cast<unsigned>(ControlState::Highlighted);
    if (!m_enabled)
        s |= static_cast<unsigned>(ControlState::Disabled);
    if (m_selected)
        s |= static_cast<unsigned>(ControlState::Selected);
    return static_cast<ControlState>(s);
}

// Only the first touch counts. With a slack of 70, a 100×40 control accepts x from -70 to 170 and
// y from -70 to 110.
bool Control::isInside(const TouchSet& touches) const {
    if (touches.empty())
        return false;
    return bounds()
        .adjusted(-touchSlack, -touchSlack, touchSlack, touchSlack)
        .contains(touches.front()->locationInView(this));
}

void Control::touchesBeganWithEvent(const TouchSet& touches, Event* event) {
    if (!m_enabled) {
        View::touchesBeganWithEvent(touches, event);
        return;
    }
    // Tracking is the flag the later phases test, so a begin while disabled leaves the whole
    // sequence to View.
    m_tracking = true;
    setHighlighted(true);
    sendActionsForControlEvent(ControlEvent::TouchDown);
}

void Control::touchesMovedWithEvent(const TouchSet& touches, Event* event) {
    if (!m_tracking) {
        View::touchesMovedWithEvent(touches, event);
        return;
    }
    setHighlighted(isInside(touches));
}

void Control::touchesEndedWithEvent(const TouchSet& touches, Event* event) {
    if (!m_tracking) {
        View::touchesEndedWithEvent(touches, event);
        return;
    }
    m_tracking = false;
    setHighlighted(false);
    // touchUpInside runs before the actions, so any value it changes is already visible to them.
    if (isInside(touches)) {
        touchUpInside();
        sendActionsForControlEvent(ControlEvent::TouchUpInside);
    } else {
        sendActionsForControlEvent(ControlEvent::TouchUpOutside);
    }
}

void Control::touchesCancelledWithEvent(const TouchSet& touches, Event* event) {
    if (!m_tracking) {
        View::touchesCancelledWithEvent(touches, event);
        return;
    }
    m_tracking = false;
    setHighlighted(false);
    sendActionsForControlEvent(ControlEvent::TouchCancel);
}

} // namespace ui
